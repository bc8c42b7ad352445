// Tooltips: shown after the pointer rests on a control with one, or keyboard focus stays
// on it, for a moment; hidden by any input.
#include <utility>

#include "toolkit/core/node.h"
#include "toolkit/core/overlay_state.h"

namespace kv::ui {

namespace {

constexpr Milliseconds kTooltipDelay{500};

}  // namespace

void OverlayState::StartTooltipTimer(Node* control) {
  tooltipNode_ = control;
  tooltipTimer_ = scheduler_.SetTimer(kTooltipDelay, [this] {
    tooltipTimer_ = 0;
    Node* node = tooltipNode_.get();  // null once its control has left the tree
    if (!node || !host_.TooltipWanted(node)) return;
    tooltip_ = TooltipState{nextTooltipId_++, node->view().interaction()->tooltip, node->GlobalBounds(),
                            std::make_shared<AnimatedValue>(0)};
    frames_.Animate(*tooltip_->presence, 1, theme_.motion.tooltipEnter);
    host_.LayersChanged();
  });
}

void OverlayState::HideTooltip() {
  if (tooltipTimer_) scheduler_.CancelTimer(std::exchange(tooltipTimer_, 0));
  tooltipNode_ = nullptr;
  if (tooltip_) {
    // It fades out where it was, and goes at the end of that (DropEndedLayers).
    leavingTooltip_ = std::move(tooltip_);
    tooltip_.reset();
    frames_.Animate(*leavingTooltip_->presence, 0, theme_.motion.tooltipExit);
    host_.LayersChanged();
  }
}

void OverlayState::FollowPointer(Node* hovered) {
  HideTooltip();
  if (hovered && !hovered->view().interaction()->tooltip.empty()) StartTooltipTimer(hovered);
}

void OverlayState::FollowFocus(Node* focused, bool visible, Node* hovered) {
  Node* waiting = tooltipNode_.get();
  if (waiting && waiting != hovered && waiting != focused) HideTooltip();
  const Interaction* control = focused ? focused->view().interaction() : nullptr;
  if (control && visible && focused != tooltipNode_.get() && !control->tooltip.empty()) {
    HideTooltip();
    StartTooltipTimer(focused);
  }
}

}  // namespace kv::ui
