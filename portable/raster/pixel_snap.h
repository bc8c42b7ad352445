#pragma once
// Moving logical edges onto physical pixel boundaries.
//
// Two anti-aliased shapes that meet inside a pixel each cover part of it, and compositing
// one over the other lets some of what is beneath show through (a faint seam), because
// coverage cannot tell "the other half" from "the same half". Layout that snaps shared
// edges with these helpers makes them meet on a pixel boundary, where each shape covers
// its pixels fully and no seam can form.
#include <cmath>

#include "portable/raster/geometry.h"

namespace kv {

// The logical coordinate nearest to `logical` that lands on a whole physical pixel at
// `scale` (> 0); other scales leave the value unchanged.
inline float SnapToPixel(float logical, float scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return logical;
  return std::round(logical * scale) / scale;
}

// Snaps each edge, not the size: rects that share an edge still share it afterwards.
inline Rect SnapToPixels(const Rect& logical, float scale) {
  float left = SnapToPixel(logical.left(), scale), top = SnapToPixel(logical.top(), scale);
  float right = SnapToPixel(logical.right(), scale), bottom = SnapToPixel(logical.bottom(), scale);
  return {left, top, right - left, bottom - top};
}

}  // namespace kv
