/*
 * Converts XYZ to CAM16 lightness, chroma and hue, and back. MakeViewingConditions derives the
 * constants that both directions share; a round trip needs the same ones each way. Forward, a
 * stimulus passes through the CAT16 matrix, per-channel gains and Compress, and the three
 * responses are combined into the result. The inverse first solves for those responses, then
 * undoes the steps in reverse order.
 */
#include "toolkit/theme/color_science/cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::color {
namespace {

// CAT16: XYZ -> sharpened cone-like responses, and its exact inverse.
constexpr double kM16[3][3] = {
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
};
constexpr double kM16Inverse[3][3] = {
    {1.8620678550872327, -1.0112546305316843, 0.14918677544445175},
    {0.3875265432361371, 0.6214474419314753, -0.00897398516761252},
    {-0.015841498849333856, -0.03412293802851556, 1.0499644368778493},
};

// `out` must not be the same array as `in`: later rows still read all three inputs.
void Multiply(const double m[3][3], const double in[3], double out[3]) {
  for (int row = 0; row < 3; ++row)
    out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
}

// Post-adaptation compression, written without the model's +0.1 offset: the offset cancels
// in a, b and A (A subtracts 0.305 = 2·0.1 + 0.1 + 0.1/20), and the one place it survives,
// the eccentricity denominator, adds 0.305 explicitly. Input any real; output (-400, 400).
double Compress(double adapted, double fl) {
  // The power is taken of the magnitude and the sign restored afterwards, because pow of a
  // negative base with exponent 0.42 is NaN. A p of 27.13 gives 200, half the limit.
  double p = std::pow(fl * std::fabs(adapted) / 100.0, 0.42);
  return std::copysign(400.0 * p / (p + 27.13), adapted);
}

// Inverse of Compress; response must lie in (-400, 400).
double Expand(double response, double fl) {
  double magnitude = std::fabs(response);
  // Solves the compression for p: a response of 200 gives 27.13 · 200 / 200 = 27.13. At 400 the
  // divisor would be zero.
  double base = 27.13 * magnitude / (400.0 - magnitude);
  return std::copysign(100.0 / fl * std::pow(base, 1.0 / 0.42), response);
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Eccentricity factor e_t of hue h (degrees).
double Eccentricity(double hue) { return 0.25 * (std::cos(Radians(hue) + 2.0) + 3.8); }

// (1.64 - 0.29^n)^0.73, the background's effect on chroma.
double ChromaBackgroundFactor(const ViewingConditions& vc) {
  return std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
}

constexpr double kEccentricityScale = 50000.0 / 13.0;

}  // namespace

ViewingConditions MakeViewingConditions(Xyz white, double adaptingLuminance, double backgroundLstar,
                                        Surround surround, bool discounting) {
  ViewingConditions vc;
  double la = adaptingLuminance;
  double degree = discounting ? 1.0 : surround.f * (1.0 - std::exp((-la - 42.0) / 92.0) / 3.6);
  degree = std::clamp(degree, 0.0, 1.0);

  double w[3] = {white.x, white.y, white.z};
  double rgbW[3];
  Multiply(kM16, w, rgbW);
  // Degree 0 gives gain 1, no adaptation; degree 1 scales all three of the white's responses to
  // white.y.
  for (int i = 0; i < 3; ++i) vc.rgbD[i] = degree * (white.y / rgbW[i]) + 1.0 - degree;

  double k = 1.0 / (5.0 * la + 1.0);
  double k4 = k * k * k * k;
  vc.fl = k4 * la + 0.1 * (1.0 - k4) * (1.0 - k4) * std::cbrt(5.0 * la);
  vc.n = YFromLstar(backgroundLstar) / white.y;
  vc.z = 1.48 + std::sqrt(vc.n);
  vc.nbb = 0.725 / std::pow(vc.n, 0.2);
  vc.nc = surround.nc;
  vc.c = surround.c;

  double responses[3];
  // The white takes the same path as a stimulus, so Cam16FromXyz of this white yields achromatic =
  // aw and J = 100.
  for (int i = 0; i < 3; ++i) responses[i] = Compress(vc.rgbD[i] * rgbW[i], vc.fl);
  vc.aw = (2.0 * responses[0] + responses[1] + responses[2] / 20.0) * vc.nbb;
  return vc;
}

const ViewingConditions& DefaultViewingConditions() {
  static const ViewingConditions conditions =
      MakeViewingConditions(kWhiteD65, 200.0 / std::numbers::pi * YFromLstar(50.0) / 100.0, 50.0,
                            kAverageSurround, false);
  return conditions;
}

Cam16 Cam16FromXyz(Xyz xyz, const ViewingConditions& vc) {
  double in[3] = {xyz.x, xyz.y, xyz.z};
  double cone[3];
  Multiply(kM16, in, cone);
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = Compress(vc.rgbD[i] * cone[i], vc.fl);

  // Equal responses cancel in both: 1 - 12/11 + 1/11 = 0 and 1 + 1 - 2 = 0, which leaves chroma 0.
  double a = r[0] - 12.0 * r[1] / 11.0 + r[2] / 11.0;
  double b = (r[0] + r[1] - 2.0 * r[2]) / 9.0;
  double hue = std::atan2(b, a) * 180.0 / std::numbers::pi;
  // atan2 gives -180 to 180, so -90 becomes 270. A tiny negative angle plus 360 can round to 360
  // itself, which the second test brings to 0.
  if (hue < 0) hue += 360.0;
  if (hue >= 360.0) hue -= 360.0;

  double achromatic = (2.0 * r[0] + r[1] + r[2] / 20.0) * vc.nbb;
  double j = 100.0 * std::pow(std::max(achromatic, 0.0) / vc.aw, vc.c * vc.z);

  double sum = r[0] + r[1] + 21.0 / 20.0 * r[2] + 0.305;
  double t = kEccentricityScale * vc.nc * vc.nbb * Eccentricity(hue) * std::hypot(a, b) / sum;
  double chroma = std::pow(t, 0.9) * std::sqrt(j / 100.0) * ChromaBackgroundFactor(vc);
  return {j, chroma, hue};
}

std::optional<Xyz> XyzFromCam16(double j, double chroma, double hue, const ViewingConditions& vc) {
  // Black, whatever the chroma and hue; returning here also keeps sqrt(j / 100) below from being a
  // zero divisor.
  if (j <= 0) return Xyz{};
  double t = 0;
  if (chroma > 0)
    t = std::pow(chroma / (std::sqrt(j / 100.0) * ChromaBackgroundFactor(vc)), 1.0 / 0.9);

  double achromatic = vc.aw * std::pow(j / 100.0, 1.0 / (vc.c * vc.z));
  double p2 = achromatic / vc.nbb;
  double cosh = std::cos(Radians(hue));
  double sinh = std::sin(Radians(hue));

  // With a = m·cos h and b = m·sin h, the chroma equation t·(u + 0.305) = K·e_t·m is linear
  // in m, because u (the sum R + G + 1.05·B of the responses) is p2 - (671a + 6588b)/1403.
  double denominator = kEccentricityScale * vc.nc * vc.nbb * Eccentricity(hue) +
                       t * (671.0 * cosh + 6588.0 * sinh) / 1403.0;
  // The cosine and sine terms can be negative, so a large t can push this to zero or below, where
  // m would be infinite or negative.
  if (denominator <= 0) return std::nullopt;
  double m = t * (p2 + 0.305) / denominator;
  double a = m * cosh;
  double b = m * sinh;

  // Solves p2 = 2R + G + B/20 together with the definitions of a and b. With a = b = 0 each
  // response is 460/1403 of p2, and 3.05 · 460 = 1403 confirms the sum.
  double responses[3] = {
      (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
      (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
      (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0,
  };
  double cone[3];
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(responses[i]) >= 400.0) return std::nullopt;
    cone[i] = Expand(responses[i], vc.fl) / vc.rgbD[i];
  }
  double out[3];
  Multiply(kM16Inverse, cone, out);
  return Xyz{out[0], out[1], out[2]};
}

}  // namespace kv::color
