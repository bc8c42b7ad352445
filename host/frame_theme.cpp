#include "host/frame_theme.h"

#include "win32/system_library.h"

namespace kv::host {
namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers (MinGW's among them) lack the name.
constexpr DWORD kUseDarkModeAttribute = 20;

WindowAttributeWriter writer = nullptr;  // main thread only

// dwmapi is not a Known DLL: loaded from the system folder when needed, never imported.
HRESULT SystemWriteAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  const auto dwmapi = win32::LoadSystemLibrary(L"dwmapi.dll");
  const auto write = win32::SystemFunction<WindowAttributeWriter>(dwmapi.get(), "DwmSetWindowAttribute");
  return write != nullptr ? write(window, attribute, value, size) : E_NOTIMPL;
}

HRESULT WriteAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  return writer != nullptr ? writer(window, attribute, value, size) : SystemWriteAttribute(window, attribute, value, size);
}

}  // namespace

void SetWindowAttributeWriter(WindowAttributeWriter replacement) { writer = replacement; }

void ApplyFrameTheme(HWND window) {
  DWORD light = 0;
  DWORD size = sizeof(light);
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  if (status != ERROR_SUCCESS) return;
  const BOOL dark = light == 0 ? TRUE : FALSE;
  // A system without the attribute (before Windows 10 1809) refuses it; the frame then
  // stays as the system draws it, which is all we can do.
  WriteAttribute(window, kUseDarkModeAttribute, &dark, sizeof(dark));
}

}  // namespace kv::host
