// Snack bars: one shown at a time, the rest queued in the order asked for.
#include "toolkit/core/ui_runtime.h"

#include <algorithm>

namespace kv::ui {

void UiRuntime::ShowSnackBar(std::string text, Milliseconds duration) {
  snackBars_.push_back({nextSnackBarId_++, std::move(text), duration, {}, std::make_shared<AnimatedValue>(0)});
  if (snackBars_.size() == 1 && !leavingSnackBar_) AdvanceSnackBars();
}

const SnackBarEntry* UiRuntime::currentSnackBar() const {
  // While one leaves, the next waits for its exit to end.
  return snackBars_.empty() || leavingSnackBar_ ? nullptr : &snackBars_.front();
}

const SnackBarEntry* UiRuntime::shownSnackBar() const {
  return leavingSnackBar_ ? &*leavingSnackBar_ : currentSnackBar();
}

void UiRuntime::AdvanceSnackBars() {
  if (snackBars_.empty()) {
    NotifySnackBarListeners();
    return;
  }
  auto& current = snackBars_.front();
  current.shownAt = now();
  Animate(*current.presence, 1, theme_.motion.snackBarEnter);
  // Shown for its duration, then it leaves with its exit transition before the next comes.
  snackTimer_ = scheduler().SetTimer(current.duration, [this] {
    leavingSnackBar_ = std::move(snackBars_.front());
    snackBars_.erase(snackBars_.begin());
    Animate(*leavingSnackBar_->presence, 0, theme_.motion.snackBarExit);
    const auto exit = std::max(leavingSnackBar_->presence->end() - now(), TimePoint::duration::zero());
    snackTimer_ = scheduler().SetTimer(std::chrono::ceil<Milliseconds>(exit), [this] {
      snackTimer_ = 0;
      leavingSnackBar_.reset();
      AdvanceSnackBars();
    });
    NotifySnackBarListeners();
  });
  NotifySnackBarListeners();
}

void UiRuntime::AddSnackBarListener(Node* node) { snackListeners_.push_back(node); }
void UiRuntime::RemoveSnackBarListener(Node* node) { std::erase_if(snackListeners_, [node](const NodeHandle& n) { return n == node; }); }

void UiRuntime::NotifySnackBarListeners() {
  std::erase_if(snackListeners_, [](const NodeHandle& n) { return !n; });
  for (const NodeHandle& n : snackListeners_) n->MarkNeedsBuild();
  RequestFrame();
}

}  // namespace kv::ui
