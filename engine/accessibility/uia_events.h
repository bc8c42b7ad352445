#pragma once
// UI Automation events for what changed between two published trees: an announcement's
// live region and notification, a tooltip opened, names and descriptions, selection,
// structure, and the focus last.
#include <memory>

#include "engine/accessibility/accessibility_libraries.h"
#include "engine/accessibility/view_accessibility.h"

namespace kv::win32 {

// UI thread; does nothing while no client listens. Raised through `api`'s functions.
void RaiseUiaEvents(const std::shared_ptr<ViewAccessibility>& view, const SemanticsSnapshot& before,
                    const SemanticsSnapshot& after, const AccessibilityLibraries& api);

}  // namespace kv::win32
