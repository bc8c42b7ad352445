#include "toolkit/theme/color_science/srgb.h"

#include <algorithm>
#include <cmath>

namespace kv::color {
namespace {

// Rows of linear sRGB -> XYZ, derived from the ITU-R BT.709 primaries (x, y):
// red (0.64, 0.33), green (0.30, 0.60), blue (0.15, 0.06), scaled so that (1, 1, 1) maps
// to kWhiteD65 / 100. The inverse is the exact inverse of this matrix, so white and
// greys survive a round trip.
constexpr double kToXyz[3][3] = {
    {0.4124564390896922, 0.357576077643909, 0.18043748326639894},
    {0.21267285140562253, 0.715152155287818, 0.07217499330655958},
    {0.0193338955823293, 0.11919202588130297, 0.9503040785363679},
};
constexpr double kFromXyz[3][3] = {
    {3.2404541621141045, -1.5371385127977164, -0.49853140955601594},
    {-0.9692660305051867, 1.876010845446694, 0.041556017530349834},
    {0.055643430959114726, -0.2040259135167538, 1.0572251882231791},
};

// CIE constants for L*: (6/29)^3 and (29/3)^3, as exact ratios.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

}  // namespace

double DecodeSrgb(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double EncodeSrgb(double linear) {
  return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

double LinearFromChannel(uint8_t channel) { return DecodeSrgb(channel / 255.0) * 100.0; }

uint8_t ChannelFromLinear(double linear) {
  double encoded = EncodeSrgb(std::clamp(linear / 100.0, 0.0, 1.0));
  return uint8_t(std::lround(encoded * 255.0));
}

LinearRgb LinearFromColor(Color color) {
  return {LinearFromChannel(color.r()), LinearFromChannel(color.g()), LinearFromChannel(color.b())};
}

Color ColorFromLinear(LinearRgb linear) {
  return Color::FromArgb(0xFF, ChannelFromLinear(linear.r), ChannelFromLinear(linear.g),
                         ChannelFromLinear(linear.b));
}

Xyz XyzFromLinear(LinearRgb c) {
  const auto& m = kToXyz;
  return {m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b,
          m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b,
          m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b};
}

LinearRgb LinearFromXyz(Xyz c) {
  const auto& m = kFromXyz;
  return {m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.z,
          m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z,
          m[2][0] * c.x + m[2][1] * c.y + m[2][2] * c.z};
}

double LstarFromY(double y) {
  double t = y / 100.0;
  return t > kEpsilon ? 116.0 * std::cbrt(t) - 16.0 : kKappa * t;
}

double YFromLstar(double lstar) {
  // kKappa * kEpsilon == 8: the two branches meet at L* = 8.
  if (lstar > 8.0) {
    double f = (lstar + 16.0) / 116.0;
    return 100.0 * f * f * f;
  }
  return 100.0 * lstar / kKappa;
}

}  // namespace kv::color
