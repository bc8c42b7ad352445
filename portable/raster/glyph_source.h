#pragma once
// What the raster needs from the text system to draw a glyph: an anti-aliased coverage
// mask at a physical pixel size. Fonts implement it and cache their masks.
#include <cstdint>
#include <vector>

namespace kv {

struct GlyphMask {
  int width = 0, height = 0;  // physical pixels
  int left = 0, top = 0;      // offset of the mask's top-left from the pen on the baseline
  std::vector<uint8_t> coverage;  // width * height, 0..255, rows top-down
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Mask of `glyph` at `pixelSize` (the em size in physical pixels); null when the glyph
  // has no outline (a space). The pointer stays valid as long as the source lives.
  virtual const GlyphMask* Mask(uint32_t glyph, float pixelSize) = 0;
};

}  // namespace kv
