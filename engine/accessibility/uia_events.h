#pragma once
// UI Automation events for what changed between two published trees: focus, selection,
// names, structure, and the notification that reads a new announcement (snack bar) out.
#include <memory>

#include "engine/accessibility/view_accessibility.h"

namespace kv::win32 {

// UI thread; does nothing while no client listens.
void RaiseUiaEvents(const std::shared_ptr<ViewAccessibility>& view, const SemanticsSnapshot& before,
                    const SemanticsSnapshot& after);

}  // namespace kv::win32
