#pragma once
// Where keyboard focus can go: the controls Tab visits, and the groups whose controls are
// the choices of one selection (a row of destinations).
#include <utility>
#include <vector>

namespace kv::ui {

class Node;

// The focusable, enabled controls under `scope`, in Tab order (tree order).
void CollectFocusable(Node& scope, std::vector<Node*>& out);
// The choice group `node` is one of the choices of, or null.
Node* ChoiceGroupOf(Node* node);
// Every choice group under `scope`, with the choice it shows selected (null when none).
std::vector<std::pair<Node*, Node*>> SelectedChoices(Node& scope);

}  // namespace kv::ui
