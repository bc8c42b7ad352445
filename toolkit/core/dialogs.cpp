// Modal dialogs: the stack of open dialogs, the focus each one took over and gives back.
#include "toolkit/core/ui_runtime.h"

#include <memory>

namespace kv::ui {

Completion UiRuntime::ShowDialog(ViewPtr dialog) {
  auto entry = std::make_shared<DialogEntry>(DialogEntry{nextDialogId_++, std::move(dialog), Completion(scheduler()),
                                                        focused_, focusVisible_, std::make_shared<AnimatedValue>(0)});
  dialogs_.push_back(entry);
  Animate(*entry->presence, 1, theme_.motion.dialogEnter);
  SetFocus(nullptr, false);
  HideTooltip();
  SetHovered(nullptr);
  RebuildRoot();
  // Focus moves into the dialog, its ring shown as it was on the control that opened it
  // (a click shows none, a key press does).
  Update();
  const std::vector<Node*> inside = FocusOrder();
  if (!inside.empty()) SetFocus(inside.front(), entry->previousFocusVisible);
  return entry->closed;
}

void UiRuntime::CloseDialog() {
  if (dialogs_.empty()) return;
  auto entry = dialogs_.back();
  dialogs_.pop_back();
  // It leaves with its exit transition, drawn but deaf to input, and is dropped at its end.
  closingDialogs_.push_back(entry);
  Animate(*entry->presence, 0, theme_.motion.dialogExit);
  pressed_ = nullptr;
  SetHovered(nullptr);
  RebuildRoot();
  // Focus goes back to what had it before, if it is still there.
  Node* opener = entry->previousFocus.get();  // null when it left the tree meanwhile
  SetFocus(opener, opener && entry->previousFocusVisible);
  entry->closed.Complete();
}

}  // namespace kv::ui
