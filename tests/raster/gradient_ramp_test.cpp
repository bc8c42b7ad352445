/*
 * Checks gradient colours at chosen positions: Build takes the stops and says whether it could use
 * them, then At returns the premultiplied colour for a position. One test builds the same ramp
 * repeatedly, so each successful Build must replace the stops before it. Midpoints of blends may
 * be off by one; ends and flat stretches must be exact.
 */
#include "portable/raster/gradient_ramp.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/raster/raster_test_util.h"

namespace kv {
namespace {

using test::A;
using test::B;
using test::R;

TEST(GradientRamp, MidpointOfTheHeroScrim) {
  GradientRamp ramp;
  GradientStop stops[] = {{0, Color{0x00000000u}}, {1, Color{0xD9000000u}}};
  ASSERT_TRUE(ramp.Build(stops));
  EXPECT_EQ(ramp.At(0), 0u);
  EXPECT_EQ(ramp.At(1), 0xD9000000u);
  EXPECT_NEAR(A(ramp.At(0.5f)), 108.5, 1);  // 0.85 * 255 / 2
}

TEST(GradientRamp, InterpolatesPremultipliedSoTransparentStopsAddNoColour) {
  GradientRamp ramp;
  // Premultiplied, the first stop is 0 in every channel, so halfway to 0xFF0000FF lies about
  // 0x80000080.
  GradientStop stops[] = {{0, Color{0x00FF0000u}}, {1, Color{0xFF0000FFu}}};
  ASSERT_TRUE(ramp.Build(stops));
  uint32_t mid = ramp.At(0.5f);
  EXPECT_NEAR(A(mid), 128, 1);
  EXPECT_EQ(R(mid), 0);  // straight interpolation would give a purple fringe
  EXPECT_NEAR(B(mid), 128, 1);
}

TEST(GradientRamp, StopsAndPadding) {
  GradientRamp ramp;
  EXPECT_FALSE(ramp.Build({}));
  GradientStop one[] = {{0.3f, Color{0xFF00FF00u}}};
  ASSERT_TRUE(ramp.Build(one));
  EXPECT_EQ(ramp.At(0), 0xFF00FF00u);

  // A hard edge at 0.5, an out-of-order stop, NaN positions and t outside [0, 1].
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GradientStop hard[] = {{0.25f, Color{0xFFFF0000u}}, {0.5f, Color{0xFFFF0000u}}, {0.5f, Color{0xFF0000FFu}},
                         {0.1f, Color{0xFF0000FFu}}};
  ASSERT_TRUE(ramp.Build(hard));
  EXPECT_EQ(ramp.At(-5), 0xFFFF0000u);
  EXPECT_EQ(ramp.At(0.45f), 0xFFFF0000u);
  EXPECT_EQ(ramp.At(0.55f), 0xFF0000FFu);
  EXPECT_EQ(ramp.At(7), 0xFF0000FFu);
  EXPECT_EQ(ramp.At(nan), 0xFFFF0000u);
  // With both positions NaN the last colour is expected, as if 0.5 lay beyond both stops.
  GradientStop odd[] = {{nan, Color{0xFFFF0000u}}, {nan, Color{0xFF0000FFu}}};
  ASSERT_TRUE(ramp.Build(odd));
  EXPECT_EQ(ramp.At(0.5f), 0xFF0000FFu);
}

}  // namespace
}  // namespace kv
