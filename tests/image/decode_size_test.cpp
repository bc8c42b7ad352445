// How large a picture is decoded for where it is drawn: never larger than its native size,
// always covering the bound, and coarse steps for growing so small resizes ask for the same.
#include "portable/image/decode_size.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kv::image {
namespace {

constexpr int kUnbounded = DecodeBound::kUnbounded;

TEST(DecodeSizeTest, DrawnBoundRoundsUpAndCoarsenToQuarterOctaveSteps) {
  struct Case {
    float side;
    int drawn;
    int coarse;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0, 0, 64}, {-5, 0, 64}, {0.2f, 1, 64}, {64, 64, 64}, {64.01f, 65, 80}, {300, 300, 320},
      {375, 375, 384}, {1000, 1000, 1024}, {1024, 1024, 1024}, {1025, 1025, 1280}, {1250, 1250, 1280},
      {1500, 1500, 1536}, {2000, 2000, 2048}, {float(1 << 30), 1 << 30, 1 << 30},
      {2.0f * float(1 << 30), kUnbounded, kUnbounded}, {inf, kUnbounded, kUnbounded},
      {std::nanf(""), kUnbounded, kUnbounded},
  };
  for (const Case& c : cases) {
    const DecodeBound drawn = DrawnBound(c.side, 100);
    EXPECT_EQ(drawn.width, c.drawn) << c.side;
    EXPECT_EQ(DrawnBound(100, c.side).height, c.drawn) << c.side;
    EXPECT_EQ(Coarsen(drawn).width, c.coarse) << c.side;
    EXPECT_EQ(Coarsen({100, drawn.width}).height, c.coarse) << c.side;
  }
}

TEST(DecodeSizeTest, DecodedSizeFollowsTheTighterAxisOfTheBound) {
  struct Case {
    PictureSize native;
    DecodeBound bound;
    PictureSize decoded;
  };
  const Case cases[] = {
      // The hero picture in its 1000 x 300 box at 100 %, in a narrow window, and at 125 %.
      {{2000, 750}, {1000, 300}, {1000, 375}},
      {{2000, 750}, {448, 320}, {854, 320}},
      {{2000, 750}, {1250, 375}, {2000, 750}},
      // Reaching or passing the native size on the tighter axis: native, never more.
      {{2000, 750}, {2048, 768}, {2000, 750}},
      {{2000, 750}, {1024, 768}, {2000, 750}},
      {{2000, 750}, {kUnbounded, 64}, {2000, 750}},
      {{2000, 750}, {kUnbounded, kUnbounded}, {2000, 750}},
      // A picture smaller than the bound.
      {{48, 48}, {64, 64}, {48, 48}},
      // Shrinking by less than half is left to drawing; by half or more is decoded.
      {{100, 100}, {51, 51}, {100, 100}},
      {{100, 100}, {50, 50}, {50, 50}},
      // A bound of nothing asks for the smallest covering picture.
      {{2000, 750}, {0, 0}, {3, 1}},
      {{2000, 750}, {-7, 1}, {3, 1}},
      {{1, 1}, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    const PictureSize got = DecodedSize(c.native, c.bound);
    EXPECT_EQ(got, c.decoded) << c.native.width << "x" << c.native.height << " in " << c.bound.width << "x"
                              << c.bound.height << " gave " << got.width << "x" << got.height;
  }
}

// Over a spread of shapes and bounds: within the native size, covering the bound, and the
// same shape as the native picture to within the rounding of one side.
TEST(DecodeSizeTest, NeverLargerThanNativeAndAlwaysCovering) {
  const PictureSize natives[] = {{2000, 750}, {750, 2000}, {1, 4000}, {4000, 1}, {333, 333}, {7, 5}};
  const int sides[] = {0, 1, 2, 3, 5, 64, 100, 320, 999, 1000, 1999, 4000, kUnbounded};
  for (const PictureSize native : natives) {
    for (int bw : sides) {
      for (int bh : sides) {
        const PictureSize got = DecodedSize(native, {bw, bh});
        SCOPED_TRACE(::testing::Message() << native.width << "x" << native.height << " in " << bw << "x" << bh
                                          << " gave " << got.width << "x" << got.height);
        ASSERT_GE(got.width, 1);
        ASSERT_GE(got.height, 1);
        ASSERT_LE(got.width, native.width);
        ASSERT_LE(got.height, native.height);
        if (got == native) continue;
        ASSERT_GE(got.width, std::max(bw, 1));
        ASSERT_GE(got.height, std::max(bh, 1));
        // Uniform shrink: the sides' shares of native differ by less than one pixel's worth.
        const double sx = double(got.width) / native.width, sy = double(got.height) / native.height;
        ASSERT_LT(std::abs(sx - sy), 1.0 / native.width + 1.0 / native.height);
      }
    }
  }
}

}  // namespace
}  // namespace kv::image
