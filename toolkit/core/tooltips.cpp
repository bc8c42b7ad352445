// Tooltips: shown after the pointer rests on a control with one, or keyboard focus stays
// on it, for a moment; hidden by any input.
#include "toolkit/core/ui_runtime.h"

#include <utility>

namespace kv::ui {

namespace {

constexpr Milliseconds kTooltipDelay{500};

}  // namespace

void UiRuntime::StartTooltipTimer(Node* node) {
  tooltipNode_ = node;
  tooltipTimer_ = scheduler().SetTimer(kTooltipDelay, [this] {
    tooltipTimer_ = 0;
    Node* node = tooltipNode_.get();  // null once its control has left the tree
    const bool keyboardFocused = node == focused_.get() && focusVisible_;
    if (!node || (node != hovered_.get() && !keyboardFocused)) return;
    tooltip_ = TooltipState{nextTooltipId_++, node->view().interaction()->tooltip, node->GlobalBounds(),
                            std::make_shared<AnimatedValue>(0)};
    Animate(*tooltip_->presence, 1, theme_.motion.tooltipEnter);
    RebuildRoot();
  });
}

void UiRuntime::HideTooltip() {
  if (tooltipTimer_) scheduler().CancelTimer(std::exchange(tooltipTimer_, 0));
  tooltipNode_ = nullptr;
  if (tooltip_) {
    // It fades out where it was, and goes at the end of that (DropEndedLayers).
    leavingTooltip_ = std::move(tooltip_);
    tooltip_.reset();
    Animate(*leavingTooltip_->presence, 0, theme_.motion.tooltipExit);
    RebuildRoot();
  }
}

}  // namespace kv::ui
