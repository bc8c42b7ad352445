#pragma once
// A gradient's colours as a lookup table along t in [0, 1].
//
// Stops are interpolated in premultiplied space, as the platform's own compositors and CSS
// do: a fully transparent stop then contributes no colour of its own, so a fade from
// "transparent" to black at 85 % never passes through a grey or coloured fringe, whatever
// RGB the transparent stop happens to carry.
#include <array>
#include <cstdint>
#include <span>

#include "portable/raster/draw_command.h"

namespace kv {

class GradientRamp {
 public:
  static constexpr int kSize = 1024;

  // False (and nothing to draw) when there are no stops. Non-finite positions count as 0;
  // positions are clamped to [0, 1] and a stop below its predecessor moves up to it.
  // Before the first stop and after the last the end colours continue.
  bool Build(std::span<const GradientStop> stops);

  // Premultiplied colour at t; t outside [0, 1] (or NaN) takes the nearer end.
  uint32_t At(float t) const {
    if (!(t > 0)) return table_[0];
    if (t >= 1) return table_[kSize - 1];
    return table_[static_cast<int>(t * (kSize - 1) + 0.5f)];
  }

 private:
  std::array<uint32_t, kSize> table_{};
};

}  // namespace kv
