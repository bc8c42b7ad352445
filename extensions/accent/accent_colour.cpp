#include "extensions/accent/accent_colour.h"

#include <windows.h>
// dwmapi.h needs the types windows.h declares.
#include <dwmapi.h>

namespace kv::extensions {

std::optional<std::uint32_t> SystemAccentColour() {
  DWORD abgr = 0;
  DWORD size = sizeof(abgr);
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM", L"AccentColor", RRF_RT_REG_DWORD, nullptr,
                   &abgr, &size) == ERROR_SUCCESS) {
    return ArgbFromAbgr(abgr);
  }
  // Already ARGB; its alpha is the frame's blend amount, so it comes back as given.
  DWORD argb = 0;
  BOOL opaque = FALSE;
  if (SUCCEEDED(DwmGetColorizationColor(&argb, &opaque))) return argb;
  return std::nullopt;
}

}  // namespace kv::extensions
