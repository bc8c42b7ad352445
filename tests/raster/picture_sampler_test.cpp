/*
 * Checks that the two row routines of PictureSampler return identical pixels, then pins a few
 * samples worked out by hand, and last the inputs that leave a sampler invalid. Each sampler is
 * built for a fixed column range, and a row buffer must hold that many pixels: -2 to 45 needs 47.
 */
#include "portable/raster/picture_sampler.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster_test_util.h"

namespace kv {
namespace {

TEST(PictureSampler, FastPathMatchesThePortableOneBitForBit) {
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {37, 23}, {160, 90}};
  for (const auto& size : sizes) {
    PixelBuffer picture(size[0], size[1]);
    for (int i = 0; i < size[0] * size[1]; ++i) {
      uint32_t a = next() >> 24, p = next();
      // Valid premultiplied: no channel above alpha.
      uint32_t r = ((p >> 16) & 255) * a / 255, g = ((p >> 8) & 255) * a / 255, b = (p & 255) * a / 255;
      picture.data()[i] = a << 24 | r << 16 | g << 8 | b;
    }
    // The column range runs past both sides of the first placement. The third ends at y = -11,
    // above the first row sampled, so its rows all lie below the picture.
    const Rect placements[] = {{0, 0, 40, 30}, {-3.3f, 2.7f, 11.5f, 61}, {5, -20, 400, 9}};
    for (const Rect& placed : placements) {
      PictureSampler sampler(std::as_const(picture).view(), placed, -2, 45);
      ASSERT_TRUE(sampler.valid());
      std::vector<uint32_t> fast(47), portable(47);
      for (int y = -2; y < 40; ++y) {
        sampler.SampleRow(y, fast.data());
        sampler.SampleRowPortable(y, portable.data());
        ASSERT_EQ(fast, portable) << size[0] << "x" << size[1] << " row " << y;
      }
    }
  }
}

TEST(PictureSampler, TwoByTwoMidpointsAreMeans) {
  const PixelBuffer picture = test::FourColours();
  // Drawn 4 wide: pixel centres at source x = -0.25, 0.25, 0.75, 1.25 (edges clamp).
  PictureSampler sampler(std::as_const(picture).view(), {0, 0, 4, 4}, 0, 4);
  std::vector<uint32_t> row(4);
  sampler.SampleRow(0, row.data());
  EXPECT_EQ(row[0], 0xFF000000u);
  EXPECT_EQ(row[1], 0xFF3F0000u);  // 255 / 4, truncated
  EXPECT_EQ(row[3], 0xFFFF0000u);
  sampler.SampleRow(2, row.data());  // 0.75 of the way down
  EXPECT_EQ(row[0], 0xFF0000BFu);
}

TEST(PictureSampler, RefusesWhatCannotBeSampled) {
  PixelBuffer picture(4, 4, 0xFFFFFFFFu);
  EXPECT_FALSE(PictureSampler(ConstPixelView{}, {0, 0, 4, 4}, 0, 4).valid());
  EXPECT_FALSE(PictureSampler(std::as_const(picture).view(), {0, 0, 0, 4}, 0, 4).valid());
  // This width is above zero, yet 4 source pixels / 1e-38 is 4e38, more than a float can hold
  // (about 3.4e38).
  EXPECT_FALSE(PictureSampler(std::as_const(picture).view(), {0, 0, 1e-38f, 4}, 0, 4).valid());
}

}  // namespace
}  // namespace kv
