#include "portable/text/icon_glyph.h"

namespace kv::text {

IconCodePoint IconCodePointOf(IconGlyph icon) {
  // Code points of the Material icon fonts; both fonts use the same code point for an
  // icon's filled and outlined drawing.
  switch (icon) {
    case IconGlyph::HomeOutlined: return {IconFont::Outlined, 0xE88A};
    case IconGlyph::HomeFilled: return {IconFont::Filled, 0xE88A};
    case IconGlyph::Globe: return {IconFont::Filled, 0xE80B};
    case IconGlyph::TicketOutlined: return {IconFont::Outlined, 0xE638};
    case IconGlyph::InfoOutlined: return {IconFont::Outlined, 0xE88E};
    case IconGlyph::Power: return {IconFont::Filled, 0xE8AC};
    case IconGlyph::Route: return {IconFont::Filled, 0xEACD};
    case IconGlyph::kCount: break;
  }
  return {IconFont::Filled, 0};
}

}  // namespace kv::text
