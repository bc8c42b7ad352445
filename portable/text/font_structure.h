#pragma once
// The structure of a TrueType font file, checked before any renderer reads it: the table
// directory and every table that is read lie inside the file, counts agree with the
// sizes that hold them, and the offsets inside those tables (character maps, glyph
// locations, glyph outlines and their components, kerning pairs, pair positioning) stay
// inside their table; for CFF outlines, every index and dictionary the glyph programs are
// reached through. A font that passes can be read by offset without running off its
// bytes; whether it draws anything sensible is another matter. Collections are refused.
#include <cstdint>
#include <span>

#include "portable/core/result.h"

namespace kv::text {

// Deeper nesting of composite glyphs is refused, as is any cycle among them.
inline constexpr int kMaxComponentDepth = 16;

// Ok, or what is wrong, in a few words a user can pass on.
Status CheckFontStructure(std::span<const uint8_t> font);

}  // namespace kv::text
