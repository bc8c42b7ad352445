#pragma once
// The system's accent colour as 32-bit ARGB (0xAARRGGBB).
#include <cstdint>
#include <optional>

namespace kv::extensions {

// The registry keeps the accent as 0xAABBGGRR; swaps red and blue. Any 32-bit value.
constexpr std::uint32_t ArgbFromAbgr(std::uint32_t abgr) {
  return (abgr & 0xFF00FF00u) | ((abgr & 0x000000FFu) << 16) | ((abgr & 0x00FF0000u) >> 16);
}

// The user's accent: HKCU\Software\Microsoft\Windows\DWM "AccentColor" when present,
// otherwise the window-frame colorization the DWM reports; nothing when neither exists.
// Wine keeps neither value in a fresh prefix and its DwmGetColorizationColor fails, so
// there it is nothing unless a test or the user writes AccentColor.
std::optional<std::uint32_t> SystemAccentColour();

}  // namespace kv::extensions
