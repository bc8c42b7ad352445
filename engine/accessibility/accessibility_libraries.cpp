/*
 * Resolves the accessibility entry points by name at run time and hands out one read-only table of
 * them, shared by the whole process.
 */
#include "engine/accessibility/accessibility_libraries.h"

#include "win32/system_library.h"

namespace kv::win32 {
namespace {

// The slot's declared pointer type fixes the signature, so it must match the export called `name`;
// the compiler cannot check that pairing.
template <typename Function>
void Take(Function& slot, HMODULE module, const char* name) {
  slot = SystemFunction<Function>(module, name);
}

}  // namespace

const AccessibilityLibraries& Accessibility() {
  // A function-local static is initialised once even when threads race here; latecomers wait until
  // the table is filled.
  static const AccessibilityLibraries libraries = [] {
    // Never freed: clients may hold our objects, and call into these, until the process ends.
    const HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll").release();
    const HMODULE core = LoadSystemLibrary(L"UIAutomationCore.dll").release();
    AccessibilityLibraries loaded;
    Take(loaded.lresultFromObject, oleacc, "LresultFromObject");
    Take(loaded.accessibleObjectFromWindow, oleacc, "AccessibleObjectFromWindow");
    Take(loaded.returnRawElementProvider, core, "UiaReturnRawElementProvider");
    Take(loaded.hostProviderFromHwnd, core, "UiaHostProviderFromHwnd");
    Take(loaded.raiseAutomationEvent, core, "UiaRaiseAutomationEvent");
    Take(loaded.raisePropertyChangedEvent, core, "UiaRaiseAutomationPropertyChangedEvent");
    Take(loaded.raiseStructureChangedEvent, core, "UiaRaiseStructureChangedEvent");
    Take(loaded.clientsAreListening, core, "UiaClientsAreListening");
    // uia() leaves this one out, so test it for null separately before calling.
    Take(loaded.raiseNotificationEvent, core, "UiaRaiseNotificationEvent");
    return loaded;
  }();
  return libraries;
}

}  // namespace kv::win32
