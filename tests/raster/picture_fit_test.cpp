#include "portable/raster/picture_fit.h"

#include <gtest/gtest.h>

#include <limits>

namespace kv {
namespace {

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST(PictureFit, GeometryOfEachFit) {
  const Rect dst{10, 20, 1000, 300};
  const Size photo{1600, 900};
  struct Case {
    PictureFit fit;
    Alignment align;
    Rect want;
  } cases[] = {
      // Cover: 1000 wide scales to 1000 x 562.5; the extra 262.5 is cut top and bottom.
      {PictureFit::kCover, {0, 0}, {10, 20 - 131.25f, 1000, 562.5f}},
      // Contain: the full height, centred or pushed to an edge.
      {PictureFit::kContain, {0, 0}, {10 + (1000 - 533.333f) / 2, 20, 533.333f, 300}},
      {PictureFit::kContain, {-1, 0}, {10, 20, 533.333f, 300}},
      {PictureFit::kContain, {1, 1}, {10 + 1000 - 533.333f, 20, 533.333f, 300}},
      {PictureFit::kFill, {0.7f, -0.2f}, {10, 20, 1000, 300}},
  };
  for (const Case& c : cases) ExpectRect(PlacePicture(photo, dst, c.fit, c.align), c.want);
}

TEST(PictureFit, CoverAlignedAtThirtyFivePercentRight) {
  // A picture wider than the box: the point 67.5 % across the picture meets the point
  // 67.5 % across the box, so the view sits 35 % of the way from the centre to the right.
  const Rect dst{0, 0, 300, 300};
  Rect placed = PlacePicture({1600, 900}, dst, PictureFit::kCover, {0.35f, 0});
  EXPECT_NEAR(placed.width, 533.333f, 1e-3f);
  EXPECT_NEAR(placed.x, (300 - 533.333f) * 0.675f, 1e-3f);
  EXPECT_NEAR(placed.x + placed.width * 0.675f, 300 * 0.675f, 1e-3f);
  // Centred would cut equal parts; right-aligned would cut all of the extra on the left.
  EXPECT_LT(placed.x, PlacePicture({1600, 900}, dst, PictureFit::kCover, {0, 0}).x);
  EXPECT_GT(placed.x, PlacePicture({1600, 900}, dst, PictureFit::kCover, {1, 0}).x);
}

TEST(PictureFit, OutOfRangeAlignmentAndEmptyInputs) {
  const Rect dst{0, 0, 100, 100};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ExpectRect(PlacePicture({50, 100}, dst, PictureFit::kContain, {9, nan}),
             PlacePicture({50, 100}, dst, PictureFit::kContain, {1, 0}));
  EXPECT_TRUE(PlacePicture({0, 100}, dst, PictureFit::kCover, {}).Empty());
  EXPECT_TRUE(PlacePicture({10, 10}, {0, 0, -5, 10}, PictureFit::kCover, {}).Empty());
}

}  // namespace
}  // namespace kv
