#include "extensions/accent/accent_colour.h"

#include <windows.h>

#include "win32/system_library.h"

namespace kv::extensions {
namespace {

// dwmapi is not a Known DLL: loaded from the system folder, never imported.
std::optional<std::uint32_t> FrameColorization() {
  using GetColorizationColor = HRESULT(WINAPI*)(DWORD*, BOOL*);
  const auto dwmapi = win32::LoadSystemLibrary(L"dwmapi.dll");
  std::optional<std::uint32_t> colour;
  if (const auto query = win32::SystemFunction<GetColorizationColor>(dwmapi.get(), "DwmGetColorizationColor")) {
    // Already ARGB; its alpha is the frame's blend amount, so it comes back as given.
    DWORD argb = 0;
    BOOL opaque = FALSE;
    if (SUCCEEDED(query(&argb, &opaque))) colour = argb;
  }
  return colour;
}

}  // namespace

std::optional<std::uint32_t> SystemAccentColour() {
  DWORD abgr = 0;
  DWORD size = sizeof(abgr);
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM", L"AccentColor", RRF_RT_REG_DWORD, nullptr,
                   &abgr, &size) == ERROR_SUCCESS) {
    return ArgbFromAbgr(abgr);
  }
  return FrameColorization();
}

}  // namespace kv::extensions
