/*
 * Pins the sRGB transfer curve, the matrices between linear RGB and XYZ, and the conversion
 * between luminance and L* to known values, and checks that converting there and back returns the
 * start.
 */
#include "toolkit/theme/color_science/srgb.h"

#include <gtest/gtest.h>

namespace kv::color {
namespace {

TEST(Srgb, TransferFunctionGoldenValues) {
  EXPECT_DOUBLE_EQ(DecodeSrgb(0.0), 0.0);
  EXPECT_DOUBLE_EQ(DecodeSrgb(1.0), 1.0);
  EXPECT_NEAR(DecodeSrgb(0.5), 0.214041, 1e-6);
  EXPECT_NEAR(DecodeSrgb(0.04045), 0.0031308, 1e-7);  // the knee: both pieces meet
  EXPECT_NEAR(EncodeSrgb(0.214041), 0.5, 1e-6);
  EXPECT_NEAR(EncodeSrgb(0.0031308), 0.04045, 1e-6);
}

TEST(Srgb, EveryChannelValueSurvivesLinearAndBack) {
  for (int v = 0; v < 256; ++v) EXPECT_EQ(ChannelFromLinear(LinearFromChannel(uint8_t(v))), v);
  // Linear values run from 0 to 100, so inputs outside that range must clamp rather than wrap in
  // eight bits.
  EXPECT_EQ(ChannelFromLinear(-5), 0);
  EXPECT_EQ(ChannelFromLinear(130), 255);
}

TEST(Srgb, WhiteIsD65AndTheMatricesAreInverse) {
  Xyz white = XyzFromLinear(LinearFromColor(Color{0xFFFFFFFF}));
  EXPECT_NEAR(white.x, kWhiteD65.x, 1e-9);
  EXPECT_NEAR(white.y, 100.0, 1e-9);
  EXPECT_NEAR(white.z, kWhiteD65.z, 1e-9);

  // Three unequal channels, so that a swapped row or column would show.
  LinearRgb c{12.5, 80.0, 3.25};
  LinearRgb back = LinearFromXyz(XyzFromLinear(c));
  EXPECT_NEAR(back.r, c.r, 1e-9);
  EXPECT_NEAR(back.g, c.g, 1e-9);
  EXPECT_NEAR(back.b, c.b, 1e-9);
}

TEST(Srgb, LightnessGoldenValuesAndRoundTrip) {
  EXPECT_DOUBLE_EQ(LstarFromY(0), 0);
  EXPECT_NEAR(LstarFromY(100), 100, 1e-12);
  EXPECT_NEAR(YFromLstar(50), 18.418651851244416, 1e-9);      // ((50 + 16) / 116)^3 · 100
  EXPECT_NEAR(YFromLstar(8), 100.0 * 8 * 27 / 24389, 1e-12);  // the branches meet at L* 8
  EXPECT_NEAR(LstarFromY(0.5), 0.5 * 24389 / 2700, 1e-12);    // linear toe
  // Half steps from 0 to 100 cover both branches, the linear one below 8 and the cubic one above.
  for (double l = 0; l <= 100; l += 0.5) EXPECT_NEAR(LstarFromY(YFromLstar(l)), l, 1e-9) << l;
}

}  // namespace
}  // namespace kv::color
