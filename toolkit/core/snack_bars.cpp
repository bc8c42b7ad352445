// Snack bars: one shown at a time, the rest queued in the order asked for.
#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/overlay_state.h"

namespace kv::ui {

void OverlayState::ShowSnackBar(std::string text, Milliseconds duration) {
  snackBars_.push_back({nextSnackBarId_++, std::move(text), duration, {}, std::make_shared<AnimatedValue>(0)});
  if (snackBars_.size() == 1 && !leavingSnackBar_) AdvanceSnackBars();
}

const SnackBarEntry* OverlayState::currentSnackBar() const {
  // While one leaves, the next waits for its exit to end.
  return snackBars_.empty() || leavingSnackBar_ ? nullptr : &snackBars_.front();
}

const SnackBarEntry* OverlayState::shownSnackBar() const {
  return leavingSnackBar_ ? &*leavingSnackBar_ : currentSnackBar();
}

void OverlayState::AdvanceSnackBars() {
  if (snackBars_.empty()) {
    NotifySnackBarListeners();
    return;
  }
  auto& current = snackBars_.front();
  current.shownAt = frames_.now();
  frames_.Animate(*current.presence, 1, theme_.motion.snackBarEnter);
  // Shown for its duration, then it leaves with its exit transition before the next comes.
  snackTimer_ = scheduler_.SetTimer(current.duration, [this] {
    leavingSnackBar_ = std::move(snackBars_.front());
    snackBars_.erase(snackBars_.begin());
    frames_.Animate(*leavingSnackBar_->presence, 0, theme_.motion.snackBarExit);
    const auto exit = std::max(leavingSnackBar_->presence->end() - frames_.now(), TimePoint::duration::zero());
    snackTimer_ = scheduler_.SetTimer(std::chrono::ceil<Milliseconds>(exit), [this] {
      snackTimer_ = 0;
      leavingSnackBar_.reset();
      AdvanceSnackBars();
    });
    NotifySnackBarListeners();
  });
  NotifySnackBarListeners();
}

void OverlayState::AddSnackBarListener(Node* node) { snackListeners_.push_back(node); }

void OverlayState::RemoveSnackBarListener(Node* node) {
  std::erase_if(snackListeners_, [node](const NodeHandle& n) { return n == node; });
}

void OverlayState::NotifySnackBarListeners() {
  std::erase_if(snackListeners_, [](const NodeHandle& n) { return !n; });
  for (const NodeHandle& n : snackListeners_) n->MarkNeedsBuild();
  frames_.Request();
}

}  // namespace kv::ui
