#pragma once
// Dynamic colour: "accentColour" → the system accent colour as an ARGB integer
// (0xAARRGGBB), or null when the system has none; "nextAccentColour" → the same, answered
// only once the colour has changed.
namespace kv::contract::accent {

inline constexpr const char* kChannel = "kestrov/accent_colour";
inline constexpr const char* kAccentColour = "accentColour";
inline constexpr const char* kNextAccentColour = "nextAccentColour";

}  // namespace kv::contract::accent
