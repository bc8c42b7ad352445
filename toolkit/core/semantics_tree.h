#pragma once
// The semantics tree of what a runtime shows: built from the node tree on demand (only
// while an assistive client listens), and the actions such a client asks for, carried out
// as the user's own input would.
#include <cstdint>
#include <vector>

#include "toolkit/core/semantics.h"

namespace kv::ui {

class UiRuntime;

// The tree after laying out what is pending: the root first, then depth-first in reading
// order (every node after its parent, siblings in order).
std::vector<SemanticsNode> DescribeSemantics(UiRuntime& runtime);

// Carries out `action` on the node `id` of the current tree. `argument` is the offset of
// ScrollTo. False when the node is gone or does not offer the action.
bool PerformSemanticsAction(UiRuntime& runtime, std::uint32_t id, SemanticsAction action, float argument = 0);

// US English words for roles (the toolkit's own strings), as used in automation ids.
const char* RoleWord(SemanticsRole role);

}  // namespace kv::ui
