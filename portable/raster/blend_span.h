#pragma once
// Compositing of whole runs of pixels, the raster's innermost loops.
#include <cstdint>

namespace kv {

// dst[i] = SourceOver(dst[i], color) for i in [0, n); `color` premultiplied. The same
// values as the per-pixel function, four pixels at a time where the target has SSE2.
void SourceOverSolid(uint32_t* dst, int n, uint32_t color);

// dst[i] = SourceOver(dst[i], ScalePixel(color, curve[coverage[i]])) for i in [0, n): a row
// of a glyph mask, its coverage mapped through the text's curve, tinted by premultiplied
// `color`. The same values as the per-pixel functions, four pixels at a time where the
// target has SSE2; groups of four empty pixels are skipped.
void SourceOverCurvedCoverage(uint32_t* dst, const uint8_t* coverage, const uint8_t* curve, int n, uint32_t color);
// dst[i] = SourceOver(dst[i], ScalePixel(src[i], alpha)) for i in [0, n), alpha in 0..255:
// a group-opacity layer's row composited. `src` must be valid premultiplied pixels. The
// same values as the per-pixel functions, four pixels at a time where the target has SSE2.
void SourceOverScaled(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha);

}  // namespace kv
