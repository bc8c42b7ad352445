/*
 * Turns a scaled group push into device space and maps the layer's pixel bounds through that
 * scale, giving the rectangle it lands in and the pixels that rectangle touches.
 */
#include "portable/raster/scaled_layer.h"

#include <cmath>

namespace kv {

LayerTransform LayerTransformOf(const draw::PushGroup& push, Point offset, float scale) {
  if (push.kind != GroupKind::kScaled) return {};
  LayerTransform t;
  t.scale = push.scale;
  t.centre = {(push.centre.x + offset.x) * scale, (push.centre.y + offset.y) * scale};
  // Finite inputs can still overflow in the multiplications above, so the finished centre is
  // tested. A NaN scale fails the comparison with 0.
  t.drawable = t.scale > 0 && std::isfinite(t.scale) && std::isfinite(t.centre.x) && std::isfinite(t.centre.y);
  return t;
}

Rect ScaledPlacement(const IntRect& bounds, float scale, Point centre) {
  const double s = scale, cx = centre.x, cy = centre.y;
  // With centre 20 and scale 0.5, an edge at 10 lands at 20 + (10 - 20) * 0.5 = 15.
  const double x0 = cx + (bounds.x0 - cx) * s, y0 = cy + (bounds.y0 - cy) * s;
  const double x1 = cx + (bounds.x1 - cx) * s, y1 = cy + (bounds.y1 - cy) * s;
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

IntRect ScaledPixelBounds(const IntRect& bounds, float scale, Point centre) {
  if (bounds.Empty()) return {};
  return PixelBounds(MakeRoundedShape(ScaledPlacement(bounds, scale, centre), {}));
}

}  // namespace kv
