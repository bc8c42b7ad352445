#include "host/frame_theme.h"

#include "win32/system_library.h"

namespace kv::host {
namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers (MinGW's among them) lack the name.
constexpr DWORD kUseDarkModeAttribute = 20;

WindowAttributeWriter writer = nullptr;  // main thread only

}  // namespace

void SetWindowAttributeWriter(WindowAttributeWriter replacement) { writer = replacement; }

void ApplyFrameTheme(HWND window, WindowAttributeWriter write) {
  if (write == nullptr) return;  // no DWM to ask: the frame stays as the system draws it
  DWORD light = 0;
  DWORD size = sizeof(light);
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  if (status != ERROR_SUCCESS) return;
  const BOOL dark = light == 0 ? TRUE : FALSE;
  // A system without the attribute (Windows 7 and 8.x, Windows 10 before 1809) refuses it
  // with E_INVALIDARG; the frame then stays as the system draws it, which is all we can do.
  write(window, kUseDarkModeAttribute, &dark, sizeof(dark));
}

void ApplyFrameTheme(HWND window) {
  if (writer != nullptr) {
    ApplyFrameTheme(window, writer);
    return;
  }
  // dwmapi is not a Known DLL: loaded from the system folder when needed, never imported.
  const auto dwmapi = win32::LoadSystemLibrary(L"dwmapi.dll");
  ApplyFrameTheme(window, win32::SystemFunction<WindowAttributeWriter>(dwmapi.get(), "DwmSetWindowAttribute"));
}

}  // namespace kv::host
