// Focus continuity: when the control with the keyboard focus leaves the tree (its tab's
// content was replaced, a layer holding it went), the focus moves on to the control that
// takes its place in the user's path instead of being lost, keeping its ring if it had one:
// - where what the user did chose another choice of a group (a button that switches to a
//   destination), the choice now selected, as if it had been chosen there;
// - otherwise a new control where it stood in the Tab order (between the nearest controls
//   before and after it that are still there), else the nearest one after it that is still
//   there, else the nearest one before it;
// - with no control left, the page a reader reads (the scope's document), or nothing.
// A closing dialog gives the focus back to its opener itself (UiRuntime::CloseDialog).
#include <algorithm>

#include "toolkit/core/focus.h"
#include "toolkit/core/focus_order.h"
#include "toolkit/core/node.h"
#include "toolkit/core/semantics.h"

namespace kv::ui {

void Focus::NoteBeforeRebuild() {
  // Once per outermost rebuild (the runtime calls it only then), and only while a control
  // holds the focus.
  if (surroundings_ || !focused_) return;
  Node* scope = host_.ScopeRoot();
  if (!scope) return;
  Surroundings noted;
  noted.visible = visible_;
  std::vector<Node*> order;
  CollectFocusable(*scope, order);
  if (const auto at = std::find(order.begin(), order.end(), focused_.get()); at != order.end()) {
    for (auto it = at + 1; it != order.end(); ++it) noted.following.push_back((*it)->serial());
    for (auto it = at; it != order.begin();) noted.preceding.push_back((*--it)->serial());
  }
  for (const auto& [group, choice] : SelectedChoices(*scope)) {
    noted.choices.emplace_back(group->serial(), choice ? choice->serial() : 0);
  }
  surroundings_ = std::move(noted);
}

void Focus::MoveOnIfLost() {
  const std::optional<Surroundings> noted = std::exchange(surroundings_, std::nullopt);
  // Its control left the tree: handed on once the rebuild that dropped it is over.
  const bool lost = focused_.expired();
  if (lost) focused_ = nullptr;
  if (!lost || !noted) return;
  Node* scope = host_.ScopeRoot();
  if (!scope) return;
  Node* next = nullptr;
  for (const auto& [group, choice] : SelectedChoices(*scope)) {
    const auto before = std::find_if(noted->choices.begin(), noted->choices.end(),
                                     [&](const auto& noted) { return noted.first == group->serial(); });
    if (choice && before != noted->choices.end() && before->second != choice->serial()) next = choice;
  }
  if (!next) {
    std::vector<Node*> order;
    CollectFocusable(*scope, order);
    // Where the nearest control on each side that is still there now stands.
    const auto nearest = [&](const std::vector<std::uint32_t>& side, std::ptrdiff_t none) {
      for (std::uint32_t serial : side) {
        const auto it = std::find_if(order.begin(), order.end(), [&](Node* n) { return n->serial() == serial; });
        if (it != order.end()) return it - order.begin();
      }
      return none;
    };
    const std::ptrdiff_t before = nearest(noted->preceding, -1);
    const std::ptrdiff_t after = nearest(noted->following, static_cast<std::ptrdiff_t>(order.size()));
    if (before + 1 < after) next = order[size_t(before + 1)];
    else if (after < static_cast<std::ptrdiff_t>(order.size())) next = order[size_t(after)];
    else if (before >= 0) next = order[size_t(before)];
  }
  if (!next) next = ReadingStart();
  if (next) Set(next, noted->visible && next->view().interaction());
}

void Focus::FocusReadingStartIfNone() {
  // Activated with nothing focused: a reader starts on the page, as a browser's does. No
  // ring is shown, and Tab still goes to the first control.
  if (!windowFocused_ || focused_) return;
  if (Node* start = ReadingStart()) Set(start, false);
}

Node* Focus::ReadingStart() const {
  std::vector<Node*> stack{host_.ScopeRoot()};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    if (!node) continue;
    SemanticsInfo info;
    if (node->view().Describe(*node, info) && info.role == SemanticsRole::Document) return node;
    for (auto it = node->children().rbegin(); it != node->children().rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

}  // namespace kv::ui
