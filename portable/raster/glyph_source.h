#pragma once
// What the raster needs from the text system to draw a glyph: an anti-aliased coverage
// mask at a physical pixel size and a horizontal subpixel phase. Fonts implement it and
// cache their masks.
#include <cstdint>
#include <vector>

namespace kv {

// Horizontal pen positions per physical pixel a mask can be drawn at. Pens are rounded to
// the nearest phase, so a glyph lands within 1/8 px of where the font's advances put it.
inline constexpr int kGlyphSubpixelPhases = 4;

struct GlyphMask {
  int width = 0, height = 0;  // physical pixels
  int left = 0, top = 0;      // offset of the mask's top-left from the pen on the baseline
  std::vector<uint8_t> coverage;  // width * height, 0..255, rows top-down
};

class GlyphSource {
 public:
  GlyphSource();
  virtual ~GlyphSource() = default;
  // A copy would share the identity while its masks could differ.
  GlyphSource(const GlyphSource&) = delete;
  GlyphSource& operator=(const GlyphSource&) = delete;

  // Mask of `glyph` at `pixelSize` (the em size in physical pixels) for a pen at
  // `phase` / kGlyphSubpixelPhases of a pixel right of a whole pixel (phase in
  // [0, kGlyphSubpixelPhases)); null when the glyph has no outline (a space). The same
  // arguments give the same mask. The pointer is for drawing the glyph now: it stays valid
  // until the frame being drawn is done, as a source may let a size go between frames (a
  // display list holds sources, never masks).
  virtual const GlyphMask* Mask(uint32_t glyph, float pixelSize, int phase) = 0;

  // Names this source in keys that outlive it (frame damage, kept layers): no other source
  // of the process ever has it, so a key cannot come to mean a later source that took the
  // address of one released.
  uint64_t identity() const { return identity_; }

 private:
  uint64_t identity_;
};

}  // namespace kv
