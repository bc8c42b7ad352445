// Snack bars: one shown at a time, the rest queued in the order asked for.
#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

void UiRuntime::ShowSnackBar(std::string text, Milliseconds duration) {
  snackBars_.push_back({std::move(text), duration, {}});
  if (snackBars_.size() == 1) AdvanceSnackBars();
}

const SnackBarEntry* UiRuntime::currentSnackBar() const { return snackBars_.empty() ? nullptr : &snackBars_.front(); }

void UiRuntime::AdvanceSnackBars() {
  if (snackBars_.empty()) {
    NotifySnackBarListeners();
    return;
  }
  auto& current = snackBars_.front();
  current.shownAt = now();
  // Frames keep coming while it fades in (the theme's time), on top of its display time.
  AnimateUntil(now() + theme_.components.snackBar.fadeIn);
  snackTimer_ = scheduler().SetTimer(current.duration, [this] {
    snackTimer_ = 0;
    snackBars_.erase(snackBars_.begin());
    AdvanceSnackBars();
  });
  NotifySnackBarListeners();
}

void UiRuntime::AddSnackBarListener(Node* node) { snackListeners_.push_back(node); }
void UiRuntime::RemoveSnackBarListener(Node* node) { std::erase(snackListeners_, node); }

void UiRuntime::NotifySnackBarListeners() {
  for (Node* n : snackListeners_) n->MarkNeedsBuild();
  RequestFrame();
}

}  // namespace kv::ui
