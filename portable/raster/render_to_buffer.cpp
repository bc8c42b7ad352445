/*
 * Renders a display list into a new buffer of logical size times scale, over a premultiplied
 * background. Both sides and their product are checked before anything is allocated, and a zero
 * side yields an empty buffer without drawing.
 */
#include "portable/raster/render_to_buffer.h"

#include <cmath>

#include "portable/raster/pixel_math.h"
#include "portable/raster/rasterizer.h"

namespace kv {
namespace {

// Truncates like the window sizes do, forgiving float noise such as 820 x 1.1 = 901.99994.
Result<int> PhysicalSide(float logical, float scale) {
  double v = static_cast<double>(logical) * scale;
  if (!std::isfinite(v) || v < 0) return MakeError("size and scale must be finite and not negative");
  // Bounds the double before the cast, as converting one outside int's range is undefined; the
  // exact limit is tested after flooring.
  if (v > kMaxHeadlessSide + 1) return MakeError("rendered size is over the limit of 16384 pixels a side");
  // 901.99994 + 0.001 floors to 902, while 901.5 still gives 901.
  int side = static_cast<int>(std::floor(v + 1e-3));
  if (side > kMaxHeadlessSide) return MakeError("rendered size is over the limit of 16384 pixels a side");
  return side;
}

}  // namespace

Result<PixelBuffer> RenderToBuffer(const DisplayList& list, Size logicalSize, float scale, Color background) {
  if (!std::isfinite(scale) || scale < 0) return MakeError("scale must be finite and not negative");
  auto width = PhysicalSide(logicalSize.width, scale);
  if (!width) return width.error();
  auto height = PhysicalSide(logicalSize.height, scale);
  if (!height) return height.error();
  if (static_cast<long long>(*width) * *height > kMaxHeadlessPixels) {
    return MakeError("rendered buffer is over the limit of 64 Mi pixels");
  }
  PixelBuffer buffer(*width, *height, Premultiply(background));
  if (buffer.width() > 0 && buffer.height() > 0) Rasterizer().Render(list, buffer.view(), scale);
  return buffer;
}

}  // namespace kv
