/*
 * Snaps a device point to a whole pixel, subpixel phase and row, then offsets a mask from there,
 * clamping before each narrowing.
 */
#include "portable/raster/glyph_pen.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// The clamp comes first because llround has no defined result for a value outside long long.
long long ToPixel(float v) { return std::llround(std::clamp(v, -1e9f, 1e9f)); }

int ClampPixel(long long v) { return static_cast<int>(std::clamp(v, -(1LL << 30), 1LL << 30)); }

}  // namespace

GlyphPen PlaceGlyphPen(Point device) {
  const long long steps = ToPixel(device.x * kGlyphSubpixelPhases);
  // Floor division, so the phase is not negative left of zero: x = -0.3 gives steps -1, pixel -1,
  // phase 3.
  const long long pixel =
      steps >= 0 ? steps / kGlyphSubpixelPhases : -((-steps + kGlyphSubpixelPhases - 1) / kGlyphSubpixelPhases);
  return {pixel, ToPixel(device.y), static_cast<int>(steps - pixel * kGlyphSubpixelPhases)};
}

IntRect GlyphMaskPixels(const GlyphMask& mask, const GlyphPen& pen) {
  const int x = ClampPixel(pen.x + mask.left), y = ClampPixel(pen.baseline + mask.top);
  return {x, y, ClampPixel(x + static_cast<long long>(mask.width)), ClampPixel(y + static_cast<long long>(mask.height))};
}

}  // namespace kv
