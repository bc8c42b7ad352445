// The view window's accessibility messages: handing clients the client area's objects
// (MSAA's and UI Automation's), and carrying out the actions they asked for on the UI
// thread.
#include <windows.h>

#include "engine/accessibility/uia_declarations.h"
#include "engine/engine_instance.h"
#include "engine/view_window.h"

LRESULT KvView::AnswerGetObject(WPARAM flags, LPARAM objectId) {
  const auto id = static_cast<LONG>(static_cast<DWORD>(objectId));
  if ((id != OBJID_CLIENT && id != kv::uia::kRootObjectId) || !accessibility_) return 0;
  KvAppInstance* const program = engine_.program();
  if (program == nullptr) return 0;
  if (!semanticsEnabled_) {
    // The tree is built only from now on; the program publishes it before this returns.
    semanticsEnabled_ = true;
    program->functions->semantics_enable(program, 1);
  }
  return accessibility_->AnswerGetObject(flags, objectId);
}

void KvView::CarryOutAccessibilityRequests() {
  if (!accessibility_) return;
  for (const kv::win32::AccessibilityRequest& request : accessibility_->TakeRequests()) {
    KvAppInstance* const program = engine_.program();
    if (program == nullptr) return;
    program->functions->semantics_action(program, request.id, request.action, request.argument);
  }
}

void KvView::ForgetAccessibility() {
  if (accessibility_) accessibility_->Disconnect();
}
