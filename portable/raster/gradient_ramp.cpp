/*
 * Turns gradient stops into a table of packed premultiplied colours. Build puts the stops in order
 * and converts them to float channels, then walks table and stops forward together, so the stops
 * are passed over once. Each entry is blended in float and rounded once, when packed.
 */
#include "portable/raster/gradient_ramp.h"

#include <algorithm>
#include <cmath>
#include <vector>


namespace kv {
namespace {

struct PremulStop {
  float position;
  float channel[4];  // a, r, g, b premultiplied, 0..255
};

PremulStop ToPremul(float position, Color c) {
  float a = c.a() / 255.0f;
  return {position, {float(c.a()), c.r() * a, c.g() * a, c.b() * a}};
}

uint32_t Pack(const float ch[4]) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
  uint32_t a = byte(ch[0]);
  // Rounding must not leave a colour channel above alpha.
  uint32_t r = std::min(byte(ch[1]), a), g = std::min(byte(ch[2]), a), b = std::min(byte(ch[3]), a);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

bool GradientRamp::Build(std::span<const GradientStop> stops) {
  if (stops.empty()) return false;
  std::vector<PremulStop> s;
  s.reserve(stops.size());
  float previous = 0;
  for (const GradientStop& stop : stops) {
    float p = std::isfinite(stop.position) ? std::clamp(stop.position, 0.0f, 1.0f) : 0.0f;
    // Keeps positions from falling, which the forward walk below relies on: 0, 0.6, 0.4 becomes 0,
    // 0.6, 0.6. Stops sharing a position make a hard edge, since the walk steps past them
    // together.
    p = std::max(p, previous);
    previous = p;
    s.push_back(ToPremul(p, stop.color));
  }
  size_t next = 0;  // first stop whose position is above t
  for (int i = 0; i < kSize; ++i) {
    float t = static_cast<float>(i) / (kSize - 1);
    while (next < s.size() && s[next].position <= t) ++next;
    if (next == 0) {
      table_[i] = Pack(s.front().channel);
    } else if (next == s.size()) {
      table_[i] = Pack(s.back().channel);
    } else {
      const PremulStop& a = s[next - 1];
      const PremulStop& b = s[next];
      // With stops at 0.2 and 0.6, t = 0.3 gives f = 0.25: a quarter of the way from a to b.
      float f = (t - a.position) / (b.position - a.position);  // b above t, a at or below: no 0/0
      float ch[4];
      for (int k = 0; k < 4; ++k) ch[k] = a.channel[k] + (b.channel[k] - a.channel[k]) * f;
      table_[i] = Pack(ch);
    }
  }
  return true;
}

}  // namespace kv
