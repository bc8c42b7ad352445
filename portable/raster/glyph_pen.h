#pragma once
// Where a glyph's mask lands: the rule the rasteriser draws by, which frame damage bounds
// glyph runs by too, so the two always agree on a glyph's pixels.
#include "portable/raster/coverage.h"
#include "portable/raster/geometry.h"
#include "portable/raster/glyph_source.h"

namespace kv {

// Larger text is a fault upstream (a runaway size or scale); a font asked for such a mask
// would spend seconds and gigabytes on it. Runs above this many pixels per em draw nothing.
inline constexpr float kMaxGlyphPixelSize = 2048;

// A pen at a device point: across, the whole pixel left of the nearest subpixel phase and
// that phase; down, the nearest whole row (hinting aligns glyphs to it).
struct GlyphPen {
  long long x = 0;
  long long baseline = 0;
  int phase = 0;  // 0 .. kGlyphSubpixelPhases - 1
};
// For finite coordinates; far ones are held within ±1e9 pixels.
GlyphPen PlaceGlyphPen(Point device);

// The pixels `mask` covers drawn at `pen`; its top-left corner is where it is drawn. Kept
// within ±2^30, so the arithmetic on them stays safe.
IntRect GlyphMaskPixels(const GlyphMask& mask, const GlyphPen& pen);

}  // namespace kv
