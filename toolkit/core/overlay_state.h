#pragma once
// The state of the overlays that belong to the toolkit: the stack of modal dialogs (and the
// ones still leaving), the snack bar queue and the tooltip. It makes the layers drawn over
// the application from them, with the looks the components supply (OverlayViews); the
// runtime puts those layers into the tree and routes input around them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "portable/core/scheduler.h"
#include "toolkit/core/animated_value.h"
#include "toolkit/core/completion.h"
#include "toolkit/core/frame_scheduler.h"
#include "toolkit/core/node_handle.h"
#include "toolkit/core/overlay_views.h"
#include "toolkit/core/view.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

class Node;

struct SnackBarEntry {
  int id = 0;  // one per snack bar asked for: each is a node (and an announcement) of its own
  std::string text;
  Milliseconds duration{4000};
  TimePoint shownAt{};
  std::shared_ptr<AnimatedValue> presence;  // 0 to 1 as it enters, back to 0 as it leaves
};

struct DialogEntry {
  int id;
  ViewPtr view;
  Completion closed;
  NodeHandle opener;  // had the focus before the dialog took it; gets it back
  bool openerFocusVisible;
  std::shared_ptr<AnimatedValue> presence;  // 0 gone .. 1 shown: enter and exit
};

// Tooltip currently shown, if any.
struct TooltipState {
  int id = 0;  // one per showing
  std::string text;
  Rect anchor;  // global bounds of the control
  std::shared_ptr<AnimatedValue> presence;  // fades in when shown, out when hidden
};

// What the overlays need from the runtime around them.
class OverlayHost {
 public:
  // The layers changed (a dialog or tooltip came or went): the tree's top is made again.
  virtual void LayersChanged() = 0;
  // Whether the tooltip of `control` is still wanted once its delay is over: the pointer
  // rests on it, or the keyboard focus is on it with its ring.
  virtual bool TooltipWanted(Node* control) const = 0;

 protected:
  ~OverlayHost() = default;
};

class OverlayState {
 public:
  OverlayState(OverlayHost& host, Scheduler& scheduler, FrameScheduler& frames, const Theme& theme,
               OverlayViews views);
  ~OverlayState();
  OverlayState(const OverlayState&) = delete;
  OverlayState& operator=(const OverlayState&) = delete;

  // The layers over the application, bottom up: the dialogs still leaving, one per open
  // dialog, then the tooltip (and the one fading out).
  Views Layers() const;
  // Drops the layers whose exit has ended (a closed dialog, a hidden tooltip); true when any went.
  bool DropEndedLayers();

  // Modal dialogs. A new one enters on top; `opener` had the focus before it.
  const DialogEntry& PushDialog(ViewPtr dialog, Node* opener, bool openerFocusVisible);
  // The top one leaves with its exit transition, drawn but deaf to input; null when none is open.
  std::shared_ptr<DialogEntry> PopDialog();
  size_t openDialogs() const { return dialogs_.size(); }
  size_t closingDialogs() const { return closingDialogs_.size(); }

  // Snack bars, one at a time in the order asked for.
  void ShowSnackBar(std::string text, Milliseconds duration);
  const SnackBarEntry* currentSnackBar() const;
  const SnackBarEntry* shownSnackBar() const;
  size_t queuedSnackBars() const { return snackBars_.size(); }
  void AddSnackBarListener(Node* node);
  void RemoveSnackBarListener(Node* node);

  // Tooltips: shown after a moment on the control the pointer or the focus rests on, if
  // still wanted then; hidden by any input.
  const std::optional<TooltipState>& tooltip() const { return tooltip_; }
  void HideTooltip();
  // The pointer rests on `hovered` now: its tooltip, if any, comes after the delay.
  void FollowPointer(Node* hovered);
  // The keyboard focus moved to `focused`: a tooltip that belonged to the focus goes, and
  // the new control's comes when the ring shows.
  void FollowFocus(Node* focused, bool visible, Node* hovered);

 private:
  void AdvanceSnackBars();
  void NotifySnackBarListeners();
  void StartTooltipTimer(Node* control);

  OverlayHost& host_;
  Scheduler& scheduler_;
  FrameScheduler& frames_;
  const Theme& theme_;
  OverlayViews views_;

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
  NodeHandle tooltipNode_;  // the control whose tooltip is waiting or shown
};

}  // namespace kv::ui
