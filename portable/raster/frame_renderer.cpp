#include "portable/raster/frame_renderer.h"

#include <algorithm>

#include "portable/raster/pixel_math.h"

namespace kv {
namespace {

// Whether the list starts by painting all of the target opaque (the page's background), so
// the damage need not be filled first.
bool PaintsItsBackground(const DisplayList& list, PixelView target, float scale) {
  if (list.Empty()) return false;
  const DrawCommand& c = list.commands().front();
  return c.op == DrawOp::kFillRect && c.color.a() == 255 && c.rect.x <= 0 && c.rect.y <= 0 &&
         c.rect.right() * scale >= static_cast<float>(target.width) &&
         c.rect.bottom() * scale >= static_cast<float>(target.height);
}

}  // namespace

std::span<const IntRect> FrameRenderer::Render(const DisplayList& list, PixelView target, float scale,
                                               Color background) {
  if (target.Empty() || target.pixels == nullptr) return {};
  if (target.pixels != pixels_ || target.stride != stride_) damage_.Invalidate();
  pixels_ = target.pixels;
  stride_ = target.stride;
  const std::vector<IntRect>& rects = damage_.Compare(list, scale, target.width, target.height, background);
  const uint32_t fill = Premultiply(background);
  for (const IntRect& r : PaintsItsBackground(list, target, scale) ? std::span<const IntRect>() : rects) {
    for (int y = r.y0; y < r.y1; ++y) std::fill_n(target.Row(y) + r.x0, r.width(), fill);
  }
  rasterizer_.Render(list, target, scale, rects);
  return rects;
}

}  // namespace kv
