#pragma once
// How a paragraph is set. Sizes are logical pixels.
#include "portable/raster/color.h"

namespace kv::text {

struct TextStyle {
  float size = 14;             // em size
  int weight = 400;            // 1..1000 as in CSS; the nearest available face is used
  Color color{0xFF000000};
  float lineHeight = 0;        // multiple of `size`; 0 = the font's own line height
  float letterSpacing = 0;     // added after every character
};

}  // namespace kv::text
