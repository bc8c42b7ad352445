#include "portable/raster/frame_renderer.h"

#include <algorithm>

#include "portable/raster/pixel_math.h"

namespace kv {

std::span<const IntRect> FrameRenderer::Render(const DisplayList& list, PixelView target, float scale,
                                               Color background) {
  if (target.Empty() || target.pixels == nullptr) return {};
  if (target.pixels != pixels_ || target.stride != stride_) damage_.Invalidate();
  pixels_ = target.pixels;
  stride_ = target.stride;
  const std::vector<IntRect>& rects = damage_.Compare(list, scale, target.width, target.height, background);
  const uint32_t fill = Premultiply(background);
  for (const IntRect& r : rects) {
    for (int y = r.y0; y < r.y1; ++y) std::fill_n(target.Row(y) + r.x0, r.width(), fill);
  }
  rasterizer_.Render(list, target, scale, rects);
  return rects;
}

}  // namespace kv
