#pragma once
// Anti-aliased coverage of rounded rectangles in physical pixels, one row at a time.
//
// Straight edges get their exact area coverage (the overlap of the pixel square with the
// shape); inside a corner's square the coverage is taken from the signed distance of the
// pixel centre to the arc, clamp(r - d + 0.5, 0, 1), which is within 0.06 of the exact area
// for any radius and continuous where the arc meets the straight edge. Shapes that share an
// edge get coverages that add up to exactly one there.
#include <cstdint>

#include "portable/raster/geometry.h"

namespace kv {

// Half-open pixel rectangle [x0, x1) x [y0, y1).
struct IntRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  friend constexpr bool operator==(IntRect, IntRect) = default;
};

IntRect Intersect(const IntRect& a, const IntRect& b);
// The smallest rect holding both (an empty one adds nothing).
IntRect Union(const IntRect& a, const IntRect& b);
// `r` widened by `d` pixels on every side (empty stays empty).
IntRect Grown(const IntRect& r, int d);

// Half-open run of pixels [begin, end) within a row.
struct PixelRun {
  int begin = 0, end = 0;
  bool Empty() const { return begin >= end; }
};

// A rounded rectangle in physical pixels whose radii fit: negative or non-finite radii are
// zero, and when two radii on one side add up to more than the side all four shrink by the
// same factor, so the corners never overlap.
struct RoundedShape {
  float left = 0, top = 0, right = 0, bottom = 0;
  CornerRadii radii;

  bool Empty() const { return !(right > left && bottom > top); }
  bool IsPixelAlignedRect() const;
};

// `rect` must be finite; an empty or inverted rect gives an empty shape.
RoundedShape MakeRoundedShape(const Rect& rect, const CornerRadii& radii);

// The pixels the shape touches, clamped to a range that keeps int arithmetic safe.
IntRect PixelBounds(const RoundedShape& shape);

// Coverage 0..255 of the pixels [x0, x1) of row y, written to out[0 .. x1 - x0). Returns
// the run of fully covered pixels (absolute x), empty when there is none.
PixelRun CoverRow(const RoundedShape& shape, int y, int x0, int x1, uint8_t* out);

}  // namespace kv
