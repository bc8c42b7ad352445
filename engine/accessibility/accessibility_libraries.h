#pragma once
// The functions of oleacc.dll and UIAutomationCore.dll the view's accessibility calls. Both
// are Windows' own but no Known DLLs, and the engine loads with the program, before the
// program restricts where DLLs come from: importing them would let a DLL of that name beside
// the program be loaded instead. They are loaded from the system folder when first needed
// and kept for the process (objects handed to clients call back into them).
#include <windows.h>
#include <oleacc.h>

#include "engine/accessibility/uia_declarations.h"

namespace kv::win32 {

struct AccessibilityLibraries {
  // oleacc.dll
  LRESULT(WINAPI* lresultFromObject)(REFIID riid, WPARAM wparam, LPUNKNOWN object) = nullptr;
  HRESULT(WINAPI* accessibleObjectFromWindow)(HWND window, DWORD objectId, REFIID riid, void** object) = nullptr;
  // UIAutomationCore.dll
  LRESULT(WINAPI* returnRawElementProvider)(HWND window, WPARAM wparam, LPARAM lparam,
                                            IRawElementProviderSimple* element) = nullptr;
  HRESULT(WINAPI* hostProviderFromHwnd)(HWND window, IRawElementProviderSimple** provider) = nullptr;
  HRESULT(WINAPI* raiseAutomationEvent)(IRawElementProviderSimple* provider, EVENTID id) = nullptr;
  HRESULT(WINAPI* raisePropertyChangedEvent)(IRawElementProviderSimple* provider, PROPERTYID id, VARIANT oldValue,
                                             VARIANT newValue) = nullptr;
  HRESULT(WINAPI* raiseStructureChangedEvent)(IRawElementProviderSimple* provider, int change, int* runtimeId,
                                              int runtimeIdLength) = nullptr;
  BOOL(WINAPI* clientsAreListening)() = nullptr;
  // Windows 10 1709 and later; Wine 8 has none.
  HRESULT(WINAPI* raiseNotificationEvent)(IRawElementProviderSimple* provider, int kind, int processing, BSTR text,
                                          BSTR activityId) = nullptr;

  bool msaa() const { return lresultFromObject != nullptr; }
  bool uia() const {
    return returnRawElementProvider && hostProviderFromHwnd && raiseAutomationEvent && raisePropertyChangedEvent &&
           raiseStructureChangedEvent && clientsAreListening;
  }
};

// Loaded on the first call (any thread); a function the system lacks stays null.
const AccessibilityLibraries& Accessibility();

}  // namespace kv::win32
