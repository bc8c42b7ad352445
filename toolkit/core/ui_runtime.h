#pragma once
// The toolkit's side of one window: it owns the node tree, builds, lays out and paints
// frames into a display list, and routes input (hover, press, wheel, keys) to the parts
// that each do one job, which it composes:
// - FrameScheduler: when frames are asked for and shown, transitions, waiting rebuilds;
// - Focus: keyboard focus, the Tab order, focus continuity, where a reader starts;
// - OverlayState: dialogs, snack bars and tooltips (their looks come from the components
//   above, see OverlayViews);
// - Scrolling: the wheel, revealing, the scrollbar's hover and thumb drag.
// The parts reach the runtime through narrow interfaces (FocusHost, OverlayHost); it keeps
// the methods its callers use as forwards. Everything runs on the UI thread.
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
#include "toolkit/core/focus.h"
#include "toolkit/core/frame_scheduler.h"
#include "toolkit/core/input.h"
#include "toolkit/core/node.h"
#include "toolkit/core/node_handle.h"
#include "toolkit/core/overlay_state.h"
#include "toolkit/core/overlay_views.h"
#include "toolkit/core/scrolling.h"
#include "toolkit/core/services.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

class UiRuntime final : private FocusHost, private OverlayHost {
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
  // The moment motion is drawn for (FrameScheduler::now).
  TimePoint now() const { return frames_.now(); }

  // The application's root view; replaces the previous one.
  void SetRoot(ViewPtr root);
  void SetViewport(Size logical, float scale);
  Size viewport() const { return viewport_; }
  float scale() const { return scale_; }

  // Frames: the embedding is told when one is wanted and then calls Frame(), with the
  // moment the frame will be shown (a display refresh ahead): transitions are drawn as they
  // stand then, so motion stays even when a frame comes late. Without it, now.
  void SetFrameRequestHook(std::function<void()> hook) { frames_.SetRequestHook(std::move(hook)); }
  bool NeedsFrame() const { return frames_.NeedsFrame(); }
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

  // Keyboard focus (Focus). A control that leaves the tree hands the focus on to the one
  // that takes its place (focus_continuity.cpp).
  Node* focused() const { return focus_.focused(); }
  bool focusVisible() const { return focus_.visible(); }
  void SetFocus(Node* node, bool visible) { focus_.Set(node, visible); }
  std::vector<Node*> FocusOrder() const { return focus_.Order(); }

  // Modal dialogs: shown above everything, closed by CloseDialog(), Escape or a tap on
  // the barrier. Shown at once; the completion can be awaited for its closing.
  Completion ShowDialog(ViewPtr dialog);
  void CloseDialog();
  size_t dialogCount() const { return overlays_.openDialogs(); }

  // Snack bars, one at a time in the order asked for.
  void ShowSnackBar(std::string text, Milliseconds duration) { overlays_.ShowSnackBar(std::move(text), duration); }
  // The one shown and not leaving (null while one leaves: the next waits for its exit).
  const SnackBarEntry* currentSnackBar() const { return overlays_.currentSnackBar(); }
  // What the page draws: the current one, or the one leaving.
  const SnackBarEntry* shownSnackBar() const { return overlays_.shownSnackBar(); }
  size_t queuedSnackBars() const { return overlays_.queuedSnackBars(); }
  // Snack bar slots (in pages) register to be rebuilt when the current one changes.
  void AddSnackBarListener(Node* node) { overlays_.AddSnackBarListener(node); }
  void RemoveSnackBarListener(Node* node) { overlays_.RemoveSnackBarListener(node); }

  // Tooltip currently shown, if any.
  const std::optional<TooltipState>& tooltip() const { return overlays_.tooltip(); }

  // Motion (FrameScheduler): transitions run on the scheduler's clock; with reduced motion
  // every transition jumps to its end.
  void AnimateUntil(TimePoint until) { frames_.AnimateUntil(until); }
  void SetReducedMotion(bool reduced) { frames_.SetReducedMotion(reduced); }
  bool reducedMotion() const { return frames_.reducedMotion(); }
  void Animate(AnimatedValue& value, float target, const Transition& transition) {
    frames_.Animate(value, target, transition);
  }
  // When the last transition started ends; no frame is asked for after it.
  TimePoint animationsEnd() const { return frames_.animationsEnd(); }

  // For nodes.
  void ScheduleRebuild(Node* node) { frames_.ScheduleRebuild(node); }
  void RequestFrame() { frames_.Request(); }

  // Scrolls the nearest scrolling ancestor so that `node` is visible.
  void RevealNode(Node* node) { scrolling_.Reveal(node); }
  // Scrolls a scrolling view to `offset` (clamped to its content); false when it did not move.
  bool ScrollTo(Node* scroller, float offset) { return scrolling_.ScrollTo(scroller, offset); }

 private:
  class RootView;

  // FocusHost
  Node* ScopeRoot() const override;
  void InteractionChanged(Node* node) override;
  void FocusMoved(Node* node, bool visible) override;
  // OverlayHost
  void LayersChanged() override { RebuildRoot(); }
  bool TooltipWanted(Node* control) const override;

  ViewPtr MakeRootView() const;
  void RebuildRoot();
  void ReplaceRootView();  // RebuildRoot without asking for a frame
  // Around a rebuild: the focus notes what surrounds it before the outermost one and moves
  // on after it if its control went.
  void BeginRebuild();
  void EndRebuild();
  Node* HitTest(Point p, bool (*want)(const Node&)) const;
  void SetHovered(Node* node);
  void HideTooltip() { overlays_.HideTooltip(); }
  // A press's ripple from `at` (global), and its release.
  void StartRipple(Node* node, Point at);
  void ReleaseRipple(Node* node);
  // Drops the layers whose exit has ended (a closed dialog, a hidden tooltip).
  void DropEndedLayers();
  // Up/Down/Page Up/Page Down/Home/End scroll the focused control's list, else the scope's.
  bool ScrollByKey(Key key);
  // Puts the contrast theme's colours, and how far they have come in, into the theme.
  void ShowSystemContrast();

  Services services_;
  Theme theme_;
  std::optional<SystemContrast> systemContrast_;   // as the system says it is
  std::optional<SystemContrast> fadingContrast_;   // the colours shown: also while fading out
  AnimatedValue contrastShown_;
  uint64_t framesPainted_ = 0;
  std::string title_;
  ViewPtr app_;
  Size viewport_{800, 600};
  float scale_ = 1.0f;
  int rebuildDepth_ = 0;  // rebuilds in progress (one inside another while focus moves on)

  NodeHandle hovered_;
  NodeHandle pressed_;
  Point pointer_{-1, -1};
  Cursor cursor_ = Cursor::Arrow;

  // The parts; declared after what they refer to, and before the tree, which goes first.
  FrameScheduler frames_;
  Focus focus_;
  Scrolling scrolling_;
  OverlayState overlays_;
  std::unique_ptr<Node> root_;
};

}  // namespace kv::ui
