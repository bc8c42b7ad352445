#include "toolkit/theme/motion.h"

#include <cmath>

namespace kv::ui {

namespace {

// One coordinate of the curve at parameter s in [0, 1], for control values a and b.
float Bezier(float a, float b, float s) {
  const float r = 1 - s;
  return 3 * r * r * s * a + 3 * r * s * s * b + s * s * s;
}

float BezierSlope(float a, float b, float s) {
  const float r = 1 - s;
  return 3 * r * r * a + 6 * r * s * (b - a) + 3 * s * s * (1 - b);
}

}  // namespace

float Ease(const Easing& e, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  // Find the parameter whose x is t: Newton's steps, then bisection where the slope is flat
  // (x(s) is monotonic because x1 and x2 lie in [0, 1]).
  float s = t;
  for (int i = 0; i < 8; ++i) {
    const float error = Bezier(e.x1, e.x2, s) - t;
    if (std::fabs(error) < 1e-6f) return Bezier(e.y1, e.y2, s);
    const float slope = BezierSlope(e.x1, e.x2, s);
    if (std::fabs(slope) < 1e-6f) break;
    s -= error / slope;
    if (s < 0 || s > 1) break;
  }
  float lo = 0, hi = 1;
  s = t;
  for (int i = 0; i < 40; ++i) {
    const float x = Bezier(e.x1, e.x2, s);
    if (std::fabs(x - t) < 1e-6f) break;
    (x < t ? lo : hi) = s;
    s = (lo + hi) / 2;
  }
  return Bezier(e.y1, e.y2, s);
}

}  // namespace kv::ui
