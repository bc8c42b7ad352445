/*
 * Keeps the latest semantics tree behind a lock and answers accessibility clients from it. A new
 * tree is stored first, then the differences from the old one go out as WinEvents and UI
 * Automation events. In the other direction, requests are queued and announced by a posted
 * message, and TakeRequests empties the queue. The window handle doubles as the connected flag:
 * once it is null, new trees and new actions are turned away.
 */
#include "engine/accessibility/view_accessibility.h"

#include <oleacc.h>

#include <cmath>
#include <new>
#include <utility>

#include "engine/accessibility/msaa_element.h"
#include "engine/accessibility/uia_element.h"
#include "engine/accessibility/uia_events.h"
#include "engine/accessibility/win_events.h"

namespace kv::win32 {

void ViewAccessibility::Publish(const KvAppSemanticsNode* nodes, size_t count) {
  std::shared_ptr<const SemanticsSnapshot> next = SemanticsSnapshot::From(nodes, count);
  std::shared_ptr<const SemanticsSnapshot> before;
  {
    // Disconnect clears the window under this same lock, so a tree published afterwards cannot
    // bring nodes back.
    std::lock_guard lock(mutex_);
    if (window_.load() == nullptr) return;
    before = std::exchange(snapshot_, next);
  }
  const HWND window = window_.load();
  // Raised with the lock released: a client reacting to an event may read snapshot(), which takes
  // the same non-recursive mutex, and must find the new tree there.
  for (const WinEvent& event : WinEventsBetween(*before, *next)) {
    NotifyWinEvent(event.event, window, OBJID_CLIENT, event.child);
  }
  RaiseUiaEvents(shared_from_this(), *before, *next, api_);
}

LRESULT ViewAccessibility::AnswerGetObject(WPARAM flags, LPARAM objectId) {
  // The id arrives as a DWORD; on 64-bit Windows it may or may not be sign-extended.
  const auto id = static_cast<LONG>(static_cast<DWORD>(objectId));
  if ((id != OBJID_CLIENT && id != uia::kRootObjectId) || !connected() || snapshot()->root() == nullptr) return 0;
  const HWND window = window_.load();
  if (id == uia::kRootObjectId) {
    if (!api_.uia()) return 0;
    auto* root = new (std::nothrow) UiaElement(shared_from_this(), 0);
    if (root == nullptr) return 0;
    uiaServed_ = true;
    const LRESULT answer =
        api_.returnRawElementProvider(window, flags, objectId, static_cast<IRawElementProviderSimple*>(root));
    root->Release();
    return answer;
  }
  if (!api_.msaa()) return 0;
  auto* root = new (std::nothrow) MsaaElement(shared_from_this(), 0);
  if (root == nullptr) return 0;
  const LRESULT answer = api_.lresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(root));
  root->Release();  // LresultFromObject holds its own reference until the client takes it
  // LresultFromObject reports failure as a negative value, which becomes 0, "no object".
  return answer > 0 ? answer : 0;
}

void ViewAccessibility::Disconnect() {
  HWND window;
  {
    std::lock_guard lock(mutex_);
    window = window_.exchange(nullptr);
    snapshot_ = std::make_shared<SemanticsSnapshot>();
    requests_.clear();
  }
  // Releases what UI Automation keeps for the window (documented for WM_DESTROY).
  if (std::exchange(uiaServed_, false) && window != nullptr) api_.returnRawElementProvider(window, 0, 0, nullptr);
}

std::vector<AccessibilityRequest> ViewAccessibility::TakeRequests() {
  std::lock_guard lock(mutex_);
  return std::exchange(requests_, {});
}

std::shared_ptr<const SemanticsSnapshot> ViewAccessibility::snapshot() const {
  std::lock_guard lock(mutex_);
  return snapshot_;
}

bool ViewAccessibility::Request(std::uint32_t id, int action, float argument) {
  HWND window;
  bool first;
  {
    std::lock_guard lock(mutex_);
    window = window_.load();
    if (window == nullptr) return false;
    // Of three requests queued before the next TakeRequests, the first posts the message and the
    // other two ride along.
    first = requests_.empty();
    requests_.push_back({id, action, argument});
  }
  // One message carries every queued action out.
  if (!first || PostMessageW(window, kActionMessage, 0, 0) != FALSE) return true;
  // The queue must not keep entries no message announces: with it non-empty, later requests would
  // not count as first and would post nothing.
  std::lock_guard lock(mutex_);
  requests_.clear();
  return false;
}

RECT ViewAccessibility::ScreenRect(const AccessibleNode& node) const {
  POINT origin{0, 0};
  if (const HWND window = window_.load()) ClientToScreen(window, &origin);
  const float scale = scale_.load();
  // Left and top round down, right and bottom up: x 10.3 and width 5 at scale 1.5 span 15.45 to
  // 22.95, giving 15 to 23 from the view's origin.
  return RECT{origin.x + static_cast<LONG>(std::floor(node.x * scale)),
              origin.y + static_cast<LONG>(std::floor(node.y * scale)),
              origin.x + static_cast<LONG>(std::ceil((node.x + node.width) * scale)),
              origin.y + static_cast<LONG>(std::ceil((node.y + node.height) * scale))};
}

void ViewAccessibility::ToLogical(POINT screen, float& x, float& y) const {
  if (const HWND window = window_.load()) ScreenToClient(window, &screen);
  const float scale = scale_.load();
  x = static_cast<float>(screen.x) / scale;
  y = static_cast<float>(screen.y) / scale;
}

}  // namespace kv::win32
