#include "portable/raster/frame_redraw.h"

#include <algorithm>
#include <span>

#include "portable/raster/pixel_math.h"

namespace kv {
namespace {

// Whether the list starts by painting all of the target opaque (the page's background), so
// the damage need not be filled first.
bool PaintsItsBackground(const DisplayList& list, PixelView target, float scale) {
  if (list.Empty()) return false;
  const auto* fill = std::get_if<draw::FillRect>(&list.commands().front());
  return fill && fill->color.a() == 255 && fill->rect.x <= 0 && fill->rect.y <= 0 &&
         fill->rect.right() * scale >= static_cast<float>(target.width) &&
         fill->rect.bottom() * scale >= static_cast<float>(target.height);
}

}  // namespace

const std::vector<IntRect>& FrameRedraw::Render(const DisplayList& list, PixelView target, float scale,
                                                Color background) {
  const std::vector<IntRect>& rects = damage.Compare(list, scale, target.width, target.height, background);
  const uint32_t fill = Premultiply(background);
  for (const IntRect& r : PaintsItsBackground(list, target, scale) ? std::span<const IntRect>() : rects) {
    for (int y = r.y0; y < r.y1; ++y) std::fill_n(target.Row(y) + r.x0, r.width(), fill);
  }
  rasterizer.Render(list, target, scale, rects);
  return rects;
}

}  // namespace kv
