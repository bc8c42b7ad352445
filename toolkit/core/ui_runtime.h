#pragma once
// The toolkit's side of one window: it owns the node tree, builds, lays out and paints
// frames into a display list, routes input (hover, press, wheel, keyboard focus),
// and keeps the state of the overlays that belong to the toolkit: modal dialogs, the snack
// bar queue and tooltips (their looks come from the components above, see OverlayViews).
// Everything runs on the UI thread; the members are defined in one file per concept.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "portable/core/clock.h"
#include "portable/core/scheduler.h"
#include "portable/core/task.h"
#include "portable/raster/display_list.h"
#include "toolkit/core/animated_value.h"
#include "toolkit/core/completion.h"
#include "toolkit/core/input.h"
#include "toolkit/core/node.h"
#include "toolkit/core/node_handle.h"
#include "toolkit/core/overlay_views.h"
#include "toolkit/core/services.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

struct SnackBarEntry {
  int id = 0;  // one per snack bar asked for: each is a node (and an announcement) of its own
  std::string text;
  Milliseconds duration{4000};
  TimePoint shownAt{};
  std::shared_ptr<AnimatedValue> presence;  // 0 to 1 as it enters, back to 0 as it leaves
};

class UiRuntime {
 public:
  UiRuntime(Services services, Theme theme, OverlayViews overlays);
  ~UiRuntime();
  UiRuntime(const UiRuntime&) = delete;
  UiRuntime& operator=(const UiRuntime&) = delete;

  const Services& services() const { return services_; }
  Scheduler& scheduler() const { return *services_.scheduler; }
  const Theme& theme() const { return theme_; }
  void SetTheme(Theme theme);
  // The system's contrast theme (none while it is off); kept across theme changes.
  void SetSystemContrast(std::optional<SystemContrast> contrast);
  // The application shell's settings, taken while it is being built (no extra rebuild).
  void AdoptAppSettings(std::string title, Theme theme);
  const std::string& title() const { return title_; }
  // The moment motion is drawn for: inside a frame, the moment the frame will be shown
  // (see Frame); between frames, the clock's time, or the last frame's when that lies
  // ahead, so that a transition started by input begins from what was last shown.
  TimePoint now() const { return std::max(services_.scheduler->clock().Now(), shownAt_); }

  // The application's root view; replaces the previous one.
  void SetRoot(ViewPtr root);
  void SetViewport(Size logical, float scale);
  Size viewport() const { return viewport_; }
  float scale() const { return scale_; }

  // Frames: the embedding is told when one is wanted and then calls Frame(), with the
  // moment the frame will be shown (a display refresh ahead): transitions are drawn as they
  // stand then, so motion stays even when a frame comes late. Without it, now.
  void SetFrameRequestHook(std::function<void()> hook);
  bool NeedsFrame() const;
  void Frame(DisplayList& list) { Frame(list, now()); }
  void Frame(DisplayList& list, TimePoint shownAt);
  // Builds and lays out without painting (tests query nodes after this).
  void Update();
  Node* root() const { return root_.get(); }

  // Input, in logical pixels.
  void PointerMove(Point p);
  void PointerDown(Point p);
  void PointerUp(Point p);
  void PointerLeave();
  void Wheel(Point p, float deltaY);
  bool KeyDown(Key key, Modifiers modifiers = {});
  void WindowFocusChanged(bool focused);
  Cursor cursor() const { return cursor_; }

  // Keyboard focus: on a control (pressable and focusable), or on the page a reader reads
  // (a view that describes itself as a document), or on nothing. A control that leaves the
  // tree hands the focus on to the one that takes its place (focus_continuity.cpp).
  Node* focused() const { return focused_.get(); }
  bool focusVisible() const { return focusVisible_; }
  void SetFocus(Node* node, bool visible);
  std::vector<Node*> FocusOrder() const;

  // Modal dialogs: shown above everything, closed by CloseDialog(), Escape or a tap on
  // the barrier. Shown at once; the completion can be awaited for its closing.
  Completion ShowDialog(ViewPtr dialog);
  void CloseDialog();
  size_t dialogCount() const { return dialogs_.size(); }

  // Snack bars, one at a time in the order asked for.
  void ShowSnackBar(std::string text, Milliseconds duration);
  // The one shown and not leaving (null while one leaves: the next waits for its exit).
  const SnackBarEntry* currentSnackBar() const;
  // What the page draws: the current one, or the one leaving.
  const SnackBarEntry* shownSnackBar() const;
  size_t queuedSnackBars() const { return snackBars_.size(); }
  // Snack bar slots (in pages) register to be rebuilt when the current one changes.
  void AddSnackBarListener(Node* node);
  void RemoveSnackBarListener(Node* node);

  // Tooltip currently shown, if any.
  struct TooltipState {
    int id = 0;  // one per showing
    std::string text;
    Rect anchor;  // global bounds of the control
    std::shared_ptr<AnimatedValue> presence;  // fades in when shown, out when hidden
  };
  const std::optional<TooltipState>& tooltip() const { return tooltip_; }

  // Keeps frames coming until `until` (animations).
  void AnimateUntil(TimePoint until);
  // Motion: transitions run on the scheduler's clock. With reduced motion (the system's
  // animations turned off) every transition jumps to its end.
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
  bool reducedMotion() const { return reducedMotion_; }
  // Moves `value` to `target` over `transition` and keeps frames coming until it ends.
  void Animate(AnimatedValue& value, float target, const Transition& transition);
  // When the last transition started ends; no frame is asked for after it.
  TimePoint animationsEnd() const { return animateUntil_; }

  // For nodes.
  void ScheduleRebuild(Node* node);
  void RequestFrame();

  // Scrolls the nearest scrolling ancestor so that `node` is visible.
  void RevealNode(Node* node);
  // Scrolls a scrolling view to `offset` (clamped to its content); false when it did not move.
  bool ScrollTo(Node* scroller, float offset);

 private:
  struct DialogEntry {
    int id;
    ViewPtr view;
    Completion closed;
    NodeHandle previousFocus;
    bool previousFocusVisible;
    std::shared_ptr<AnimatedValue> presence;  // 0 gone .. 1 shown: enter and exit
  };
  class RootView;

  ViewPtr MakeRootView() const;
  void RebuildRoot();
  void ReplaceRootView();  // RebuildRoot without asking for a frame
  Node* HitTest(Point p, bool (*want)(const Node&)) const;
  Node* ScopeRoot() const;
  void SetHovered(Node* node);
  // Fades the node's state layer towards what its interaction state now asks for.
  void InteractionChanged(Node* node);
  // A press's ripple from `at` (global), and its release.
  void StartRipple(Node* node, Point at);
  void ReleaseRipple(Node* node);
  // Drops the layers whose exit has ended (a closed dialog, a hidden tooltip).
  void DropEndedLayers();
  // Left/Right/Home/End inside the choice group that holds the focus; false outside one.
  bool MoveAmongChoices(Key key);
  void StartTooltipTimer(Node* node);
  void HideTooltip();
  void AdvanceSnackBars();
  void NotifySnackBarListeners();
  bool ScrollBy(Node* scroller, float delta);  // glides; false when it cannot move
  void JumpScrollTo(Node* scroller, float offset);  // at once (a dragged thumb)
  // The scrollbar's track under `p` (global), if any: a press there drags or pages.
  bool PressScrollbar(Point p);
  // While the thumb is held: moves the content with the pointer. False when not dragging
  // (then it shows whether the pointer is on a track).
  bool DragThumb(Point p);
  void EndThumbDrag();
  void SetScrollbarHovered(Node* scroller);
  // Shows the scroller's thumb now and keeps it until a moment after `restsAt`, then fades it
  // (nothing with reduced motion: the thumb's end state is hidden).
  void ShowScrollbarUntil(Node* scroller, TimePoint restsAt);
  // Focus continuity (focus_continuity.cpp). Before nodes are replaced while a control has
  // the focus, what follows it and which choices are selected; after, if its node went, the
  // focus moves on to the control that takes its place.
  void NoteFocusBeforeRebuild();
  void MoveFocusIfLost();
  // The scope's document (where a reader starts), or null.
  Node* ReadingStart() const;
  // While the window has the focus and nothing inside has it: the focus goes, unseen, to
  // the scope's document, if there is one.
  void FocusReadingStartIfNone();
  // Puts the contrast theme's colours, and how far they have come in, into the theme.
  void ShowSystemContrast();
  Node* ScrollerFor(Node* node) const;

  Services services_;
  Theme theme_;
  std::optional<SystemContrast> systemContrast_;   // as the system says it is
  std::optional<SystemContrast> fadingContrast_;   // the colours shown: also while fading out
  AnimatedValue contrastShown_;
  uint64_t framesPainted_ = 0;
  OverlayViews overlays_;
  std::string title_;
  ViewPtr app_;
  std::unique_ptr<Node> root_;
  Size viewport_{800, 600};
  float scale_ = 1.0f;
  bool needsLayout_ = true;
  bool frameRequested_ = false;
  std::function<void()> frameHook_;
  std::vector<NodeHandle> dirty_;  // nodes that went resolve to null and are skipped
  TimePoint animateUntil_{};
  TimePoint shownAt_{};  // when the last frame is shown
  bool reducedMotion_ = false;

  NodeHandle hovered_;
  NodeHandle pressed_;
  struct ThumbDrag {
    NodeHandle scroller;
    float grab = 0;  // from the thumb's top to the pointer
  } thumbDrag_;
  NodeHandle scrollbarHovered_;
  NodeHandle focused_;  // expired: its control left the tree, and the focus moves on
  bool focusVisible_ = false;
  // What was around the focus when a rebuild began (serials, which outlive no node: nodes
  // that went are simply not found again).
  struct FocusSurroundings {
    bool visible = false;
    std::vector<std::uint32_t> following;  // the controls after it in the Tab order, nearest first
    std::vector<std::uint32_t> preceding;  // and before it, nearest first
    std::vector<std::pair<std::uint32_t, std::uint32_t>> choices;  // a choice group, its selected choice
  };
  std::optional<FocusSurroundings> focusSurroundings_;
  bool windowFocused_ = false;
  int rebuildDepth_ = 0;  // rebuilds in progress (one inside another while focus moves on)
  Point pointer_{-1, -1};
  Cursor cursor_ = Cursor::Arrow;

  std::vector<std::shared_ptr<DialogEntry>> dialogs_;
  std::vector<std::shared_ptr<DialogEntry>> closingDialogs_;  // drawn while they leave; take no input
  int nextDialogId_ = 1;
  int nextSnackBarId_ = 1;
  int nextTooltipId_ = 1;

  std::vector<SnackBarEntry> snackBars_;
  std::optional<SnackBarEntry> leavingSnackBar_;  // shown for its exit, then the next comes
  TimerId snackTimer_ = 0;
  std::vector<NodeHandle> snackListeners_;

  std::optional<TooltipState> tooltip_;
  std::optional<TooltipState> leavingTooltip_;  // fading out
  TimerId tooltipTimer_ = 0;
  NodeHandle tooltipNode_;
};

}  // namespace kv::ui
