#include "portable/raster/text_coverage_curve.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// Curves for lightness in steps of 1/16: finer steps change no visible pixel.
constexpr int kLevels = 17;

float Linear(uint8_t encoded) {
  const float c = encoded / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Relative luminance (0..1) at CIE lightness L* / 100 = `lightness`.
float LuminanceAt(float lightness) {
  const float l = lightness * 100;
  return l <= 8 ? l * 27 / 24389 : std::pow((l + 16) / 116, 3.0f);
}

CoverageCurve BuildCurve(float lightness) {
  CoverageCurve curve{};
  const float inverse = 1.0f / kTextGamma;
  for (int i = 0; i < 256; ++i) {
    const float c = i / 255.0f;
    const float light = std::pow(c, inverse);
    const float dark = 1.0f - std::pow(1.0f - c, inverse);
    const float v = dark + (light - dark) * lightness;
    // Steeper through the middle: edge pixels nearly covered turn solid and faint ones
    // fainter, so stems read as crisp as hinted text's; half coverage stays half.
    const float steep = v + kTextContrast * (v * v * (3 - 2 * v) - v);
    curve[size_t(i)] = uint8_t(std::clamp(std::lround(steep * 255.0f), 0L, 255L));
  }
  return curve;
}

// Everything a curve lookup needs, made once: every glyph run picks its curve, so the pick
// is three table reads and a short scan instead of powers and a cube root.
struct CurveSet {
  std::array<float, 256> linear{};              // encoded channel -> linear light
  std::array<float, kLevels - 1> upper{};       // luminance where level k ends
  std::array<CoverageCurve, kLevels> curves{};  // by lightness level

  CurveSet() {
    for (int i = 0; i < 256; ++i) linear[size_t(i)] = Linear(uint8_t(i));
    for (int k = 0; k + 1 < kLevels; ++k) upper[size_t(k)] = LuminanceAt((k + 0.5f) / (kLevels - 1));
    for (int k = 0; k < kLevels; ++k) curves[size_t(k)] = BuildCurve(float(k) / (kLevels - 1));
  }
};

const CurveSet& Curves() {
  static const CurveSet set;
  return set;
}

}  // namespace

const CoverageCurve& TextCoverageCurve(Color color) {
  const CurveSet& set = Curves();
  // Rec. 709 luminance; the level is the nearest 1/16 step of its lightness.
  const float y = 0.2126f * set.linear[color.r()] + 0.7152f * set.linear[color.g()] + 0.0722f * set.linear[color.b()];
  size_t level = 0;
  while (level < set.upper.size() && y >= set.upper[level]) ++level;
  return set.curves[level];
}

}  // namespace kv
