#pragma once
// The toolkit's side of one window: it owns the node tree, builds, lays out and paints
// frames into a display list, routes input (hover, press, wheel, keyboard focus),
// and keeps the state of the overlays that belong to the toolkit: modal dialogs, the snack
// bar queue and tooltips (their looks come from the components above, see OverlayViews).
// Everything runs on the UI thread; the members are defined in one file per concept.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "portable/core/clock.h"
#include "portable/core/scheduler.h"
#include "portable/core/task.h"
#include "portable/raster/display_list.h"
#include "toolkit/core/completion.h"
#include "toolkit/core/input.h"
#include "toolkit/core/locale.h"
#include "toolkit/core/node.h"
#include "toolkit/core/overlay_views.h"
#include "toolkit/core/services.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

struct SnackBarEntry {
  std::string text;
  Milliseconds duration{4000};
  TimePoint shownAt{};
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
  void AdoptAppSettings(std::string title, Theme theme, Locale locale);
  const std::string& title() const { return title_; }
  const Locale& locale() const { return locale_; }
  TimePoint now() const { return services_.scheduler->clock().Now(); }

  // The application's root view; replaces the previous one.
  void SetRoot(ViewPtr root);
  void SetViewport(Size logical, float scale);
  Size viewport() const { return viewport_; }
  float scale() const { return scale_; }
  // Space the system keeps for itself at the window's edges (none on a desktop window).
  void SetSafeInsets(float left, float top, float right, float bottom);
  struct SafeInsets { float left = 0, top = 0, right = 0, bottom = 0; };
  SafeInsets safeInsets() const { return safeInsets_; }

  // Frames: the embedding is told when one is wanted and then calls Frame().
  void SetFrameRequestHook(std::function<void()> hook);
  bool NeedsFrame() const;
  void Frame(DisplayList& list);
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

  // Keyboard focus.
  Node* focused() const { return focused_; }
  void SetFocus(Node* node, bool visible);
  std::vector<Node*> FocusOrder() const;

  // Modal dialogs: shown above everything, closed by CloseDialog(), Escape or a tap on
  // the barrier. Shown at once; the completion can be awaited for its closing.
  Completion ShowDialog(ViewPtr dialog);
  void CloseDialog();
  size_t dialogCount() const { return dialogs_.size(); }

  // Snack bars, one at a time in the order asked for.
  void ShowSnackBar(std::string text, Milliseconds duration);
  const SnackBarEntry* currentSnackBar() const;
  size_t queuedSnackBars() const { return snackBars_.size(); }
  // Snack bar slots (in pages) register to be rebuilt when the current one changes.
  void AddSnackBarListener(Node* node);
  void RemoveSnackBarListener(Node* node);

  // Tooltip currently shown, if any.
  struct TooltipState {
    std::string text;
    Rect anchor;  // global bounds of the control
  };
  const std::optional<TooltipState>& tooltip() const { return tooltip_; }

  // Keeps frames coming until `until` (animations).
  void AnimateUntil(TimePoint until);

  // For nodes.
  void ScheduleRebuild(Node* node);
  void ForgetNode(Node* node);
  void RequestFrame();

  // Scrolls the nearest scrolling ancestor so that `node` is visible.
  void RevealNode(Node* node);

 private:
  struct DialogEntry {
    int id;
    ViewPtr view;
    Completion closed;
    Node* previousFocus;
    bool previousFocusVisible;
  };
  class RootView;

  ViewPtr MakeRootView() const;
  void RebuildRoot();
  Node* HitTest(Point p, bool (*want)(const Node&)) const;
  Node* ScopeRoot() const;
  void SetHovered(Node* node);
  // Left/Right/Home/End inside the choice group that holds the focus; false outside one.
  bool MoveAmongChoices(Key key);
  void StartTooltipTimer(Node* node);
  void HideTooltip();
  void AdvanceSnackBars();
  void NotifySnackBarListeners();
  bool ScrollBy(Node* scroller, float delta);
  Node* ScrollerFor(Node* node) const;

  Services services_;
  Theme theme_;
  std::optional<SystemContrast> systemContrast_;
  OverlayViews overlays_;
  std::string title_;
  Locale locale_{"en", "US"};
  ViewPtr app_;
  std::unique_ptr<Node> root_;
  Size viewport_{800, 600};
  float scale_ = 1.0f;
  SafeInsets safeInsets_;
  bool needsLayout_ = true;
  bool frameRequested_ = false;
  std::function<void()> frameHook_;
  std::vector<Node*> dirty_;
  TimePoint animateUntil_{};

  Node* hovered_ = nullptr;
  Node* pressed_ = nullptr;
  Node* focused_ = nullptr;
  bool focusVisible_ = false;
  Point pointer_{-1, -1};
  Cursor cursor_ = Cursor::Arrow;

  std::vector<std::shared_ptr<DialogEntry>> dialogs_;
  int nextDialogId_ = 1;

  std::vector<SnackBarEntry> snackBars_;
  TimerId snackTimer_ = 0;
  std::vector<Node*> snackListeners_;

  std::optional<TooltipState> tooltip_;
  TimerId tooltipTimer_ = 0;
  Node* tooltipNode_ = nullptr;
};

}  // namespace kv::ui
