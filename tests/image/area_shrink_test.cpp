// Area averaging: exact means of the covered source area, partial pixels weighted.
#include "portable/image/area_shrink.h"

#include <vector>

#include <gtest/gtest.h>

namespace kv::image {
namespace {

PixelBuffer Row(std::vector<uint32_t> pixels) {
  PixelBuffer row(static_cast<int>(pixels.size()), 1);
  for (size_t i = 0; i < pixels.size(); ++i) row.data()[i] = pixels[i];
  return row;
}

std::vector<uint32_t> Pixels(const PixelBuffer& b) { return {b.data(), b.data() + b.width() * b.height()}; }

TEST(AreaShrinkTest, AveragesTheCoveredAreaExactly) {
  struct Case {
    std::vector<uint32_t> source;
    int width;
    std::vector<uint32_t> expected;
  };
  const Case cases[] = {
      // Halving: pairs. 0x00 and 0xFF meet at 0x80 (127.5 rounds up).
      {{0xFF000000, 0xFFFFFFFF, 0xFF102030, 0xFF302010}, 2, {0xFF808080, 0xFF202020}},
      // Three to two: the middle pixel is split, half of it in each:
      // (0x30 + 0x90 / 2) / 1.5 = 0x50 and (0x90 / 2 + 0xF0) / 1.5 = 0xD0.
      {{0xFF303030, 0xFF909090, 0xFFF0F0F0}, 2, {0xFF505050, 0xFFD0D0D0}},
      // Premultiplied: a transparent neighbour's colour is already gone, so opaque white next
      // to transparent averages to half-transparent white, not to a darker or redder edge.
      {{0xFFFFFFFF, 0x00000000}, 1, {0x80808080}},
      // Asked for no width or more than there is: clamped into 1..source.
      {{0xFF000000, 0xFF0000FF}, 0, {0xFF000080}},
      {{0xFF000000, 0xFF0000FF}, 5, {0xFF000000, 0xFF0000FF}},
  };
  for (const Case& c : cases) {
    const PixelBuffer source = Row(c.source);
    const PixelBuffer out = ShrinkByArea(source.view(), c.width, 1);
    EXPECT_EQ(out.height(), 1);
    EXPECT_EQ(Pixels(out), c.expected) << "to width " << c.width;
  }
}

TEST(AreaShrinkTest, ShrinksRowsAsColumns) {
  // 2 x 3 to 1 x 2: the three-to-two case down a column, beside the same in blue only, so
  // the two columns average to half of it in red and green.
  PixelBuffer source(2, 3);
  const uint32_t column[3] = {0xFF303030, 0xFF909090, 0xFFF0F0F0};
  for (int y = 0; y < 3; ++y) {
    source.view().At(0, y) = column[y];
    source.view().At(1, y) = column[y] & 0xFF0000FF;
  }
  const PixelBuffer out = ShrinkByArea(std::as_const(source).view(), 1, 2);
  ASSERT_EQ(out.width(), 1);
  EXPECT_EQ(Pixels(out), (std::vector<uint32_t>{0xFF282850, 0xFF6868D0}));
}

}  // namespace
}  // namespace kv::image
