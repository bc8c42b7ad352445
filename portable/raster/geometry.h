/*
 * Float points, sizes, rects and corner radii as plain values, compared field by field with exact
 * equality. Right and bottom edges are worked out from origin and extent, and the helpers return
 * new values instead of changing the one they are called on.
 */
#pragma once
// Logical-pixel geometry shared by the display list, text layout and the toolkit.
#include <algorithm>
#include <cmath>

namespace kv {

struct Point {
  float x = 0, y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  float width = 0, height = 0;
  friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float left() const { return x; }
  constexpr float top() const { return y; }
  constexpr float right() const { return x + width; }
  constexpr float bottom() const { return y + height; }
  // Half-open: {0, 0, 10, 10} holds (0, 0) but not (10, 5), so abutting rects do not share a
  // point.
  constexpr bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  // A NaN side does not count as empty, as its comparison is false; IsFinite catches it.
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  // Not clamped: a width of 10 inset by 6 becomes -2, which Empty() reports.
  constexpr Rect Inset(float d) const { return {x + d, y + d, width - 2 * d, height - 2 * d}; }
  constexpr Rect Translated(float dx, float dy) const { return {x + dx, y + dy, width, height}; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

inline bool IsFinite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Per-corner radii, clockwise from the top left.
struct CornerRadii {
  float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
  static constexpr CornerRadii All(float r) { return {r, r, r, r}; }
  constexpr bool IsZero() const { return topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0; }
  constexpr CornerRadii Scaled(float s) const { return {topLeft * s, topRight * s, bottomRight * s, bottomLeft * s}; }
  friend constexpr bool operator==(CornerRadii, CornerRadii) = default;
};

}  // namespace kv
