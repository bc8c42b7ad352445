/*
 * Walks the node tree depth first, parent before children, so Tab order is tree order; the choices
 * of a group are gathered by the same walk.
 */
#include "toolkit/core/focus_order.h"

#include "toolkit/core/node.h"
#include "toolkit/core/semantics.h"

namespace kv::ui {

namespace {

void CollectChoiceGroups(Node& node, std::vector<std::pair<Node*, Node*>>& out) {
  if (node.view().groupsChoices()) {
    Node* selected = nullptr;
    std::vector<Node*> choices;
    CollectFocusable(node, choices);
    for (Node* choice : choices) {
      // A choice says it is the selected one as it says so to assistive technology.
      SemanticsInfo info;
      // If several say they are selected, the last in tree order wins; if none does, the group is
      // still listed, with null.
      if (choice->view().Describe(*choice, info) && info.selected) selected = choice;
    }
    out.emplace_back(&node, selected);
    // Groups nested inside this one are not listed separately.
    return;
  }
  for (auto& child : node.children()) CollectChoiceGroups(*child, out);
}

}  // namespace

void CollectFocusable(Node& node, std::vector<Node*>& out) {
  // A focusable control without onPress is left out, but its children are still visited.
  if (const Interaction* i = node.view().interaction(); i && i->focusable && i->onPress) out.push_back(&node);
  for (auto& child : node.children()) CollectFocusable(*child, out);
}

Node* ChoiceGroupOf(Node* node) {
  // Starts at the parent, so a group node is never its own group.
  for (Node* n = node ? node->parent() : nullptr; n; n = n->parent()) {
    if (n->view().groupsChoices()) return n;
  }
  return nullptr;
}

std::vector<std::pair<Node*, Node*>> SelectedChoices(Node& scope) {
  std::vector<std::pair<Node*, Node*>> groups;
  CollectChoiceGroups(scope, groups);
  return groups;
}

}  // namespace kv::ui
