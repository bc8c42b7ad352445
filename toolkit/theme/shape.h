#pragma once
// Corner shapes of the component tokens.
#include <algorithm>
#include <limits>

namespace kv::ui {

// A corner radius token meaning "a pill": half the shorter side, whatever the size.
inline constexpr float kFullyRounded = std::numeric_limits<float>::infinity();

// The radius to draw for a radius token on a box of width × height (both >= 0): the token,
// limited to half the shorter side so opposite corners never overlap.
inline float ResolveCornerRadius(float token, float width, float height) {
  return std::max(0.0f, std::min(token, std::min(width, height) / 2));
}

}  // namespace kv::ui
