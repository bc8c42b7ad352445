#include "portable/text/glyph_cache.h"

#include <gtest/gtest.h>

#include <limits>

#include "text_test_data.h"

namespace kv::text {
namespace {

std::shared_ptr<const FontFace> Regular() {
  auto face = FontFace::FromBytes(testing::ReadBundleFile("fonts/Roboto-Regular.ttf").value());
  EXPECT_TRUE(face.ok());
  return face.value();
}

TEST(GlyphCache, MasksAreCachedPerQuarterPixelBucket) {
  GlyphCache cache(Regular());
  const uint32_t zhe = cache.face().GlyphFor(U'Ж');
  const GlyphMask* at21 = cache.Mask(zhe, 21.0f);  // 14 px at scale 1.5
  ASSERT_NE(at21, nullptr);
  EXPECT_EQ(cache.Mask(zhe, 21.0f), at21);
  EXPECT_EQ(cache.Mask(zhe, 21.1f), at21);  // same quarter-pixel bucket
  EXPECT_NE(cache.Mask(zhe, 21.25f), at21);
  EXPECT_EQ(cache.size(), 2u);

  // Ж at 21 px: a cap-height tall shape standing on the baseline, fully inked somewhere.
  EXPECT_GT(at21->width, 12);
  EXPECT_LE(at21->width, 21);
  EXPECT_NEAR(-at21->top, 21 * 1456.0f / 2048, 1.5);  // Roboto's cap height is 1456 units
  EXPECT_LE(at21->top + at21->height, 1);
  EXPECT_EQ(at21->coverage.size(), size_t(at21->width) * at21->height);
  uint8_t peak = 0;
  for (uint8_t c : at21->coverage) peak = std::max(peak, c);
  EXPECT_EQ(peak, 255);
}

TEST(GlyphCache, NothingToDrawGivesNull) {
  GlyphCache cache(Regular());
  const uint32_t space = cache.face().GlyphFor(U' ');
  const uint32_t a = cache.face().GlyphFor(U'a');
  EXPECT_EQ(cache.Mask(space, 14), nullptr);
  EXPECT_EQ(cache.Mask(space, 14), nullptr);  // remembered, still null
  for (float size : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                     1e9f}) {
    EXPECT_EQ(cache.Mask(a, size), nullptr) << size;
  }
  EXPECT_EQ(cache.Mask(0xFFFFFF, 14), nullptr);  // no such glyph
}

}  // namespace
}  // namespace kv::text
