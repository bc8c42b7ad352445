#pragma once
// Dynamic colour: "accentColour" → the system accent colour as an ARGB integer
// (0xAARRGGBB), or null when the system has none.
namespace kv::contract::accent {

inline constexpr const char* kChannel = "kestrov/accent_colour";
inline constexpr const char* kAccentColour = "accentColour";

}  // namespace kv::contract::accent
