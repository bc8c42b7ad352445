/*
 * Eases one colour into another by interpolating alpha and premultiplied channels, then dividing
 * the mixed alpha back out.
 */
#include "toolkit/theme/color_science/mix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv::color {

Color Mix(Color from, Color to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Returned untouched, since the path below would lose a fully transparent colour's channels.
  if (t == 0) return from;
  if (t == 1) return to;
  const float fromA = from.a() / 255.0f, toA = to.a() / 255.0f;
  const float a = fromA + (toA - fromA) * t;
  if (a <= 0) return Color{0};
  const auto channel = [&](uint8_t f, uint8_t g) {
    // Opaque 200 towards transparent at t = 0.5: premultiplied 100, divided by alpha 0.5, stays
    // 200.
    const float premultiplied = f * fromA + (g * toA - f * fromA) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(premultiplied / a), 0L, 255L));
  };
  return Color::FromArgb(static_cast<uint8_t>(std::lround(a * 255)), channel(from.r(), to.r()),
                         channel(from.g(), to.g()), channel(from.b(), to.b()));
}

}  // namespace kv::color
