#pragma once
// Box layout constraints in logical pixels: a parent tells a child the range of sizes it
// may take; the child answers with one size inside it.
#include <algorithm>
#include <limits>

#include "portable/raster/geometry.h"

namespace kv::ui {

inline constexpr float kUnbounded = std::numeric_limits<float>::infinity();

struct Constraints {
  float minWidth = 0, maxWidth = kUnbounded;
  float minHeight = 0, maxHeight = kUnbounded;

  static constexpr Constraints Tight(Size s) { return {s.width, s.width, s.height, s.height}; }
  static constexpr Constraints Loose(Size s) { return {0, s.width, 0, s.height}; }

  constexpr Size Constrain(Size s) const {
    return {std::clamp(s.width, minWidth, std::max(minWidth, maxWidth)),
            std::clamp(s.height, minHeight, std::max(minHeight, maxHeight))};
  }
  constexpr Constraints Loosened() const { return {0, maxWidth, 0, maxHeight}; }
  // Shrinks the maximum (and minimum) by insets, never below zero.
  constexpr Constraints Deflated(float horizontal, float vertical) const {
    auto sub = [](float v, float d) { return std::max(0.0f, v - d); };
    return {sub(minWidth, horizontal), sub(maxWidth, horizontal), sub(minHeight, vertical), sub(maxHeight, vertical)};
  }
  constexpr bool HasBoundedWidth() const { return maxWidth < kUnbounded; }
  constexpr bool HasBoundedHeight() const { return maxHeight < kUnbounded; }
};

}  // namespace kv::ui
