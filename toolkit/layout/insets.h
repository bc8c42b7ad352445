/*
 * Holds edge distances as a plain value whose sums tell what an axis loses to both sides: All(8)
 * has a horizontal() of 16.
 */
#pragma once

namespace kv::ui {

// Space around something, in logical pixels.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  static constexpr Insets All(float v) { return {v, v, v, v}; }
  static constexpr Insets Symmetric(float horizontal, float vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  constexpr float horizontal() const { return left + right; }
  constexpr float vertical() const { return top + bottom; }
};

}  // namespace kv::ui
