#include "engine/accessibility/view_accessibility.h"

#include <cmath>
#include <utility>

#include "engine/accessibility/uia_events.h"

namespace kv::win32 {
namespace {

// The child id an event names: the client object itself for the root.
LONG ChildId(const SemanticsSnapshot& tree, const AccessibleNode& node) {
  return &node == tree.root() ? CHILDID_SELF : static_cast<LONG>(node.id);
}

}  // namespace

void ViewAccessibility::Publish(const KvAppSemanticsNode* nodes, size_t count) {
  std::shared_ptr<const SemanticsSnapshot> next = SemanticsSnapshot::From(nodes, count);
  std::shared_ptr<const SemanticsSnapshot> before;
  {
    std::lock_guard lock(mutex_);
    if (window_.load() == nullptr) return;
    before = std::exchange(snapshot_, next);
  }
  RaiseWinEvents(*before, *next);
  RaiseUiaEvents(shared_from_this(), *before, *next);
}

void ViewAccessibility::RaiseWinEvents(const SemanticsSnapshot& before, const SemanticsSnapshot& after) const {
  const HWND window = window_.load();
  if (before.root() == nullptr || window == nullptr) return;  // the first tree: nothing changed yet
  const auto notify = [&](DWORD event, const AccessibleNode& node) {
    NotifyWinEvent(event, window, OBJID_CLIENT, ChildId(after, node));
  };
  for (const AccessibleNode& node : after.nodes()) {
    const AccessibleNode* old = before.Find(node.id);
    if (old == nullptr) {
      // Dialogs and announcements that appear are read out by what they are.
      if (node.role == KV_APP_ROLE_DIALOG) notify(EVENT_SYSTEM_DIALOGSTART, node);
      if (node.role == KV_APP_ROLE_STATUS) notify(EVENT_SYSTEM_ALERT, node);
      continue;
    }
    if (old->name != node.name) notify(EVENT_OBJECT_NAMECHANGE, node);
    if (old->states != node.states) notify(EVENT_OBJECT_STATECHANGE, node);
    if (node.Has(KV_APP_STATE_SELECTED) && !old->Has(KV_APP_STATE_SELECTED)) notify(EVENT_OBJECT_SELECTION, node);
    if (old->children != node.children) notify(EVENT_OBJECT_REORDER, node);
    if (old->x != node.x || old->y != node.y || old->width != node.width || old->height != node.height) {
      notify(EVENT_OBJECT_LOCATIONCHANGE, node);
    }
  }
  for (const AccessibleNode& old : before.nodes()) {
    if (old.role == KV_APP_ROLE_DIALOG && after.Find(old.id) == nullptr) {
      NotifyWinEvent(EVENT_SYSTEM_DIALOGEND, window, OBJID_CLIENT, CHILDID_SELF);
    }
  }
  // Focus last, once the client can find the focused node in the new tree.
  const AccessibleNode* focused = after.Focused();
  const AccessibleNode* was = before.Focused();
  if (focused && (was == nullptr || was->id != focused->id)) notify(EVENT_OBJECT_FOCUS, *focused);
}

void ViewAccessibility::Disconnect() {
  std::lock_guard lock(mutex_);
  window_ = nullptr;
  snapshot_ = std::make_shared<SemanticsSnapshot>();
  requests_.clear();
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
    first = requests_.empty();
    requests_.push_back({id, action, argument});
  }
  // One message carries every queued action out.
  if (!first || PostMessageW(window, kActionMessage, 0, 0) != FALSE) return true;
  std::lock_guard lock(mutex_);
  requests_.clear();
  return false;
}

RECT ViewAccessibility::ScreenRect(const AccessibleNode& node) const {
  POINT origin{0, 0};
  if (const HWND window = window_.load()) ClientToScreen(window, &origin);
  const float scale = scale_.load();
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
