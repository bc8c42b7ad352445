// The overlays' layers, and the stack of modal dialogs.
#include "toolkit/core/overlay_state.h"

#include <utility>

namespace kv::ui {

OverlayState::OverlayState(OverlayHost& host, Scheduler& scheduler, FrameScheduler& frames, const Theme& theme,
                           OverlayViews views)
    : host_(host), scheduler_(scheduler), frames_(frames), theme_(theme), views_(std::move(views)) {}

OverlayState::~OverlayState() {
  // Zero means no timer is pending; a pending one must not fire once this object is gone.
  if (snackTimer_) scheduler_.CancelTimer(snackTimer_);
  if (tooltipTimer_) scheduler_.CancelTimer(tooltipTimer_);
}

Views OverlayState::Layers() const {
  Views layers;
  for (const auto* list : {&closingDialogs_, &dialogs_}) {
    for (auto& d : *list) {
      std::shared_ptr<ModalLayer> layer = views_.dialog(d->view);
      // The id in the key stops a node made for one dialog from being updated with another's view
      // when the positions shift.
      layer->key = "dialog-" + std::to_string(d->id);
      layer->presence = d->presence;
      layers.push_back(std::move(layer));
    }
  }
  for (const auto* tip : {&leavingTooltip_, &tooltip_}) {
    if (!*tip) continue;
    // Keyed by its showing: another tooltip is another node, not this one renamed.
    layers.push_back(Make<Keyed>("tooltip-" + std::to_string((*tip)->id),
                                 views_.tooltip((*tip)->text, (*tip)->anchor, (*tip)->presence)));
  }
  return layers;
}

bool OverlayState::DropEndedLayers() {
  // One reading of the time judges every layer, and a layer counts as ended once its presence has
  // stopped running.
  const TimePoint t = frames_.now();
  const size_t closing = closingDialogs_.size();
  std::erase_if(closingDialogs_, [t](const auto& d) { return !d->presence->Running(t); });
  bool changed = closing != closingDialogs_.size();
  if (leavingTooltip_ && !leavingTooltip_->presence->Running(t)) {
    leavingTooltip_.reset();
    changed = true;
  }
  return changed;
}

const DialogEntry& OverlayState::PushDialog(ViewPtr dialog, Node* opener, bool openerFocusVisible) {
  // Presence starts at 0 and is animated to 1 below. The entry is held by shared pointer, so the
  // returned reference survives growth of the stack and the move to the closing list.
  auto entry = std::make_shared<DialogEntry>(DialogEntry{nextDialogId_++, std::move(dialog), Completion(scheduler_),
                                                        opener, openerFocusVisible, std::make_shared<AnimatedValue>(0)});
  dialogs_.push_back(entry);
  frames_.Animate(*entry->presence, 1, theme_.motion.dialogEnter);
  return *entry;
}

std::shared_ptr<DialogEntry> OverlayState::PopDialog() {
  if (dialogs_.empty()) return nullptr;
  auto entry = dialogs_.back();
  // The closing list and the caller now share the entry, so the caller can still use its opener
  // and completion. With reduced motion the presence jumps straight to 0, and the next
  // DropEndedLayers removes the layer.
  dialogs_.pop_back();
  // It leaves with its exit transition, drawn but deaf to input, and is dropped at its end.
  closingDialogs_.push_back(entry);
  frames_.Animate(*entry->presence, 0, theme_.motion.dialogExit);
  return entry;
}

}  // namespace kv::ui
