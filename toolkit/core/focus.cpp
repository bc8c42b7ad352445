// Keyboard focus: where it is, the Tab order, and moving among a group's choices.
#include "toolkit/core/focus.h"

#include <algorithm>

#include "toolkit/core/focus_order.h"
#include "toolkit/core/node.h"

namespace kv::ui {

std::vector<Node*> Focus::Order() const {
  std::vector<Node*> order;
  if (Node* scope = host_.ScopeRoot()) CollectFocusable(*scope, order);
  return order;
}

void Focus::Set(Node* node, bool visible) {
  // Only a control shows the focus (its ring); a document holds it unseen.
  if (Node* was = focused_.get(); was && was->view().interaction()) {
    was->interaction.focused = false;
    host_.InteractionChanged(was);
  }
  focused_ = node;
  visible_ = visible;
  if (node && node->view().interaction()) {
    node->interaction.focused = visible;
    host_.InteractionChanged(node);
  }
  host_.FocusMoved(node, visible);
}

bool Focus::MoveAmongChoices(Key key) {
  Node* group = ChoiceGroupOf(focused_.get());
  if (!group) return false;
  std::vector<Node*> choices;
  CollectFocusable(*group, choices);
  const auto at = std::find(choices.begin(), choices.end(), focused_.get());
  if (at == choices.end()) return false;
  // No wrapping at the ends, as a row of tabs on Windows.
  auto next = at;
  if (key == Key::Left && at != choices.begin()) --next;
  if (key == Key::Right && at + 1 != choices.end()) ++next;
  if (key == Key::Home) next = choices.begin();
  if (key == Key::End) next = choices.end() - 1;
  Node* target = *next;
  Set(target, true);
  if (next != at) {
    // Copy: choosing rebuilds the group and may free the view that holds the callback.
    auto onPress = target->view().interaction()->onPress;
    if (onPress) onPress();
  }
  return true;
}

}  // namespace kv::ui
