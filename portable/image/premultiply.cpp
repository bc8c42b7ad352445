/*
 * Converts row by row, from a separate byte buffer or in place, with both paths ending in Pack so
 * that they round the same.
 */
#include "portable/image/premultiply.h"

#include <cstddef>

#include "portable/raster/pixel_math.h"

namespace kv::image {
namespace {

// Opaque pixels skip three multiplies that would change nothing; alpha 0 clears the colour too.
constexpr uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
  return (a << 24) | (Mul255(r, a) << 16) | (Mul255(g, a) << 8) | Mul255(b, a);
}

}  // namespace

void PremultiplyFromRgba(const uint8_t* rgba, PixelView out) {
  for (int y = 0; y < out.height; ++y) {
    // Source rows are tightly packed, while out.Row follows the view's own layout.
    const uint8_t* src = rgba + static_cast<size_t>(y) * out.width * 4;
    uint32_t* dst = out.Row(y);
    for (int x = 0; x < out.width; ++x, src += 4) dst[x] = Pack(src[3], src[0], src[1], src[2]);
  }
}

void PremultiplyInPlace(PixelView pixels) {
  for (int y = 0; y < pixels.height; ++y) {
    uint32_t* row = pixels.Row(y);
    for (int x = 0; x < pixels.width; ++x) {
      const uint32_t p = row[x];
      row[x] = Pack(p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  }
}

}  // namespace kv::image
