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
    const bool keyboardFocused = tooltipNode_ == focused_ && focusVisible_;
    if (!tooltipNode_ || (tooltipNode_ != hovered_ && !keyboardFocused)) return;
    tooltip_ = TooltipState{tooltipNode_->view().interaction()->tooltip, tooltipNode_->GlobalBounds()};
    RebuildRoot();
  });
}

void UiRuntime::HideTooltip() {
  if (tooltipTimer_) scheduler().CancelTimer(std::exchange(tooltipTimer_, 0));
  tooltipNode_ = nullptr;
  if (tooltip_) {
    tooltip_.reset();
    RebuildRoot();
  }
}

}  // namespace kv::ui
