#pragma once
// UI Automation events for what changed between two published trees: an announcement's
// live region and notification, a tooltip opened, names and descriptions, selection,
// structure, and the focus last.
#include <memory>
#include <string>

#include "engine/accessibility/accessibility_libraries.h"
#include "engine/accessibility/view_accessibility.h"

namespace kv::win32 {

// UI thread; does nothing while no client listens. Raised through `api`'s functions.
void RaiseUiaEvents(const std::shared_ptr<ViewAccessibility>& view, const SemanticsSnapshot& before,
                    const SemanticsSnapshot& after, const AccessibilityLibraries& api);

// UiaRaiseNotificationEvent, looked up: Windows 10 1709 and later only.
using RaiseNotificationFunction = decltype(AccessibilityLibraries::raiseNotificationEvent);

// Has `raise` read `text` out for `element` as the most recent important notification,
// tagged `activity`. Null `raise` (an older Windows, Wine) raises nothing.
void Announce(RaiseNotificationFunction raise, IRawElementProviderSimple* element, const std::wstring& text,
              const std::wstring& activity);

}  // namespace kv::win32
