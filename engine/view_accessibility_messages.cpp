// The view window's accessibility messages: handing clients the client area's objects
// (MSAA's and UI Automation's), and carrying out the actions they asked for on the UI
// thread.
#include <windows.h>
#include <oleacc.h>

#include "engine/accessibility/accessibility_libraries.h"
#include "engine/accessibility/msaa_element.h"
#include "engine/accessibility/uia_element.h"
#include "engine/engine_instance.h"
#include "engine/view_window.h"

LRESULT KvView::AnswerGetObject(WPARAM flags, LPARAM objectId) {
  // The id arrives as a DWORD; on 64-bit Windows it may or may not be sign-extended.
  const auto id = static_cast<LONG>(static_cast<DWORD>(objectId));
  if ((id != OBJID_CLIENT && id != kv::uia::kRootObjectId) || !accessibility_) return 0;
  KvAppInstance* const program = engine_.program();
  if (program == nullptr) return 0;
  if (!semanticsEnabled_) {
    // The tree is built only from now on; the program publishes it before this returns.
    semanticsEnabled_ = true;
    program->functions->semantics_enable(program, 1);
  }
  if (accessibility_->snapshot()->root() == nullptr) return 0;
  const kv::win32::AccessibilityLibraries& api = kv::win32::Accessibility();
  if (id == kv::uia::kRootObjectId) {
    if (!api.uia()) return 0;
    auto* root = new (std::nothrow) kv::win32::UiaElement(accessibility_, 0);
    if (root == nullptr) return 0;
    uiaServed_ = true;
    const LRESULT answer = api.returnRawElementProvider(window_, flags, objectId, root);
    root->Release();
    return answer;
  }
  if (!api.msaa()) return 0;
  auto* root = new (std::nothrow) kv::win32::MsaaElement(accessibility_, 0);
  if (root == nullptr) return 0;
  const LRESULT answer = api.lresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(root));
  root->Release();  // LresultFromObject holds its own reference until the client takes it
  return answer > 0 ? answer : 0;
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
  // Releases what UI Automation keeps for the window (documented for WM_DESTROY).
  if (uiaServed_ && window_) kv::win32::Accessibility().returnRawElementProvider(window_, 0, 0, nullptr);
  uiaServed_ = false;
}
