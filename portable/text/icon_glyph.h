#pragma once
// The icons the UI draws, by what they show. Each maps to a glyph of one of the bundled
// Material icon fonts (icon_glyph.cpp).
#include <cstdint>

namespace kv::text {

enum class IconGlyph : uint8_t {
  HomeOutlined,
  HomeFilled,
  Globe,          // the world, for locations
  TicketOutlined,
  InfoOutlined,
  Power,          // power switch
  Route,          // a winding route between two points
  kCount
};

enum class IconFont : uint8_t { Filled, Outlined };

struct IconCodePoint {
  IconFont font;
  char32_t codePoint;  // in the icon font's private-use area
};

IconCodePoint IconCodePointOf(IconGlyph icon);

}  // namespace kv::text
