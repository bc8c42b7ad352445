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

CoverageCurve BuildCurve(float lightness) {
  CoverageCurve curve{};
  const float inverse = 1.0f / kTextGamma;
  for (int i = 0; i < 256; ++i) {
    const float c = i / 255.0f;
    const float light = std::pow(c, inverse);
    const float dark = 1.0f - std::pow(1.0f - c, inverse);
    const float v = dark + (light - dark) * lightness;
    curve[size_t(i)] = uint8_t(std::clamp(std::lround(v * 255.0f), 0L, 255L));
  }
  return curve;
}

}  // namespace

float Lightness(Color color) {
  const float y = 0.2126f * Linear(color.r()) + 0.7152f * Linear(color.g()) + 0.0722f * Linear(color.b());
  const float l = y <= 216.0f / 24389 ? y * 24389 / 27 : 116 * std::cbrt(y) - 16;
  return std::clamp(l / 100.0f, 0.0f, 1.0f);
}

const CoverageCurve& TextCoverageCurve(Color color) {
  static const auto curves = [] {
    std::array<CoverageCurve, kLevels> all{};
    for (int level = 0; level < kLevels; ++level) all[size_t(level)] = BuildCurve(float(level) / (kLevels - 1));
    return all;
  }();
  const int level = int(std::lround(Lightness(color) * (kLevels - 1)));
  return curves[size_t(std::clamp(level, 0, kLevels - 1))];
}

}  // namespace kv
