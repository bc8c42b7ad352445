/*
 * Compares two semantics trees, matching nodes by id, and lists the WinEvents that describe the
 * difference. It makes one pass over the old tree for nodes that left and two over the new one,
 * for nodes that came and nodes that stayed. Nothing is raised here; the caller sends the list in
 * order.
 */
#include "engine/accessibility/win_events.h"

namespace kv::win32 {
namespace {

// Compares addresses, so the node must be the tree's own element and not a copy; each event is
// therefore raised with the tree its node came from.
LONG ChildId(const SemanticsSnapshot& tree, const AccessibleNode& node) {
  return &node == tree.root() ? CHILDID_SELF : static_cast<LONG>(node.id);
}

// Announcements and tooltips come and go; readers hear of them as shown and hidden.
bool Transient(const AccessibleNode& node) {
  return node.role == KV_APP_ROLE_STATUS || node.role == KV_APP_ROLE_TOOLTIP;
}

}  // namespace

std::vector<WinEvent> WinEventsBetween(const SemanticsSnapshot& before, const SemanticsSnapshot& after) {
  std::vector<WinEvent> events;
  // A tree without a root on either side yields no events, not even for nodes that left.
  if (before.root() == nullptr || after.root() == nullptr) return events;
  const auto raise = [&](DWORD event, const SemanticsSnapshot& tree, const AccessibleNode& node) {
    events.push_back({event, ChildId(tree, node)});
  };
  for (const AccessibleNode& old : before.nodes()) {
    if (after.Find(old.id) != nullptr) continue;
    // Named by the id it had: a reader pairs the end with the start it heard.
    if (old.role == KV_APP_ROLE_DIALOG) raise(EVENT_SYSTEM_DIALOGEND, before, old);
    if (Transient(old)) raise(EVENT_OBJECT_HIDE, before, old);
  }
  for (const AccessibleNode& node : after.nodes()) {
    if (before.Find(node.id) != nullptr) continue;
    if (node.role == KV_APP_ROLE_DIALOG) raise(EVENT_SYSTEM_DIALOGSTART, after, node);
    if (Transient(node)) raise(EVENT_OBJECT_SHOW, after, node);
    if (node.role == KV_APP_ROLE_STATUS) raise(EVENT_SYSTEM_ALERT, after, node);
  }
  for (const AccessibleNode& node : after.nodes()) {
    const AccessibleNode* old = before.Find(node.id);
    if (old == nullptr) continue;
    if (old->name != node.name) raise(EVENT_OBJECT_NAMECHANGE, after, node);
    if (old->description != node.description) raise(EVENT_OBJECT_DESCRIPTIONCHANGE, after, node);
    if (old->states != node.states) raise(EVENT_OBJECT_STATECHANGE, after, node);
    // Moving the selection from A to B gives a state change for each, but a selection event for B
    // alone.
    if (node.Has(KV_APP_STATE_SELECTED) && !old->Has(KV_APP_STATE_SELECTED)) raise(EVENT_OBJECT_SELECTION, after, node);
    if (old->children != node.children) raise(EVENT_OBJECT_REORDER, after, node);
    if (old->x != node.x || old->y != node.y || old->width != node.width || old->height != node.height) {
      raise(EVENT_OBJECT_LOCATIONCHANGE, after, node);
    }
  }
  const AccessibleNode* focused = after.Focused();
  const AccessibleNode* was = before.Focused();
  // Compared by id, since the two nodes live in different trees. Focus that disappears altogether
  // raises nothing.
  if (focused && (was == nullptr || was->id != focused->id)) raise(EVENT_OBJECT_FOCUS, after, *focused);
  return events;
}

}  // namespace kv::win32
