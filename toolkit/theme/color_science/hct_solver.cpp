#include "toolkit/theme/color_science/hct_solver.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "toolkit/theme/color_science/cam16.h"
#include "toolkit/theme/color_science/hct.h"
#include "toolkit/theme/color_science/srgb.h"

namespace kv::color {
namespace {

// Linear channels may stray this far outside 0..100 from rounding and still count as inside.
constexpr double kGamutSlack = 1e-7;
// Requests with less chroma are greys, and get the display's grey of the tone (R = G = B)
// rather than the model's neutral, which is a shade warmer.
constexpr double kGreyChroma = 1e-4;
// Precision of the chroma search at the gamut edge, far below one 8-bit step.
constexpr double kChromaPrecision = 1e-5;
// Step of the search for the in-gamut part of a hue near white; the sRGB slice there is a
// few chroma units wide.
constexpr double kNeutralSearchStep = 0.25;
// More chroma than any sRGB colour has (pure red, about 113); larger requests mean "as much
// as there is", and the cap keeps every search finite.
constexpr double kMaxChroma = 200;

bool InGamut(LinearRgb c) {
  auto inside = [](double v) { return v >= -kGamutSlack && v <= 100.0 + kGamutSlack; };
  return inside(c.r) && inside(c.g) && inside(c.b);
}

// Y (0..100) of appearance (j, chroma, hue), or nothing where no stimulus has it; that only
// happens for very low J against a high chroma, so callers treat it as "too dark".
std::optional<double> LuminanceAt(double j, double chroma, double hue) {
  std::optional<Xyz> xyz = XyzFromCam16(j, chroma, hue);
  if (!xyz) return std::nullopt;
  return xyz->y;
}

// Largest |Y - y| (Y on the 0..100 scale) accepted as the same luminance: far below what
// 8-bit rounding can show, so the result keeps the requested tone.
constexpr double kLuminanceTolerance = 1e-9;

// The colour of the given hue and chroma whose luminance is y (0 < y < 100), found by
// searching the CAM16 lightness J: luminance grows with J at fixed hue and chroma.
// Nothing when no J reaches y.
std::optional<LinearRgb> LinearAtLuminance(double hue, double chroma, double y) {
  // Bracket y between J = 0 (black) and an upper J, doubled until bright enough.
  double lo = 0, yLo = 0;
  double hi = 100;
  std::optional<double> yHi = LuminanceAt(hi, chroma, hue);
  while (!yHi || *yHi < y) {
    if (hi >= 1600) return std::nullopt;
    lo = hi;
    yLo = yHi.value_or(0.0);
    hi *= 2;
    yHi = LuminanceAt(hi, chroma, hue);
  }
  // Regula falsi inside the bracket; every fourth step bisects, so an end that stays put
  // cannot stall it. Where J is too low to have a stimulus, yLo stands in as 0: it only
  // steers the guess, the bracket keeps the search safe.
  double j = hi;
  for (int step = 0; step < 200 && std::fabs(*yHi - y) > kLuminanceTolerance; ++step) {
    j = lo + (y - yLo) * (hi - lo) / (*yHi - yLo);
    if (step % 4 == 3 || !(j > lo && j < hi)) j = (lo + hi) / 2;
    std::optional<double> value = LuminanceAt(j, chroma, hue);
    if (value && std::fabs(*value - y) <= kLuminanceTolerance) break;
    if (!value || *value < y) {
      lo = j;
      yLo = value.value_or(0.0);
    } else {
      hi = j;
      yHi = value;
    }
    j = hi;
    if (hi - lo < 1e-13 * hi) break;
  }
  std::optional<Xyz> xyz = XyzFromCam16(j, chroma, hue);
  if (!xyz) return std::nullopt;
  return LinearFromXyz(*xyz);
}

std::optional<LinearRgb> InGamutAt(double hue, double chroma, double y) {
  std::optional<LinearRgb> linear = LinearAtLuminance(hue, chroma, y);
  if (linear && InGamut(*linear)) return linear;
  return std::nullopt;
}

}  // namespace

Color ColorFromHct(double hue, double chroma, double tone) {
  tone = std::isnan(tone) ? 0.0 : std::clamp(tone, 0.0, 100.0);
  hue = NormalizeHue(hue);
  chroma = std::min(chroma, kMaxChroma);
  double y = YFromLstar(tone);
  LinearRgb grey{y, y, y};
  if (tone <= 0 || tone >= 100 || !(chroma >= kGreyChroma)) return ColorFromLinear(grey);

  if (std::optional<LinearRgb> exact = InGamutAt(hue, chroma, y)) return ColorFromLinear(*exact);

  // sRGB's slice at this tone is convex and lines of constant hue are nearly straight in it,
  // so along one hue the colours inside form a single chroma interval. It usually starts at
  // chroma 0, but the model's neutral is slightly warmer than display white, so at tones
  // above about 98.6 it lies outside and the interval (if the hue reaches this tone at all)
  // starts further out: step along the hue to find it.
  double inside = 0;
  std::optional<LinearRgb> best = InGamutAt(hue, 0, y);
  for (double c = kNeutralSearchStep; !best && c < chroma; c += kNeutralSearchStep) {
    best = InGamutAt(hue, c, y);
    inside = c;
  }
  // No colour of this tone has this hue: give the display's grey of the tone.
  if (!best) return ColorFromLinear(grey);

  double outside = chroma;
  while (outside - inside > kChromaPrecision) {
    double mid = (inside + outside) / 2;
    if (std::optional<LinearRgb> candidate = InGamutAt(hue, mid, y)) {
      inside = mid;
      best = candidate;
    } else {
      outside = mid;
    }
  }
  return ColorFromLinear(*best);
}

}  // namespace kv::color
