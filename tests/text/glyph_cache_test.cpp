#include "portable/text/glyph_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  const GlyphMask* at21 = cache.Mask(zhe, 21.0f, 0);  // 14 px at scale 1.5
  ASSERT_NE(at21, nullptr);
  EXPECT_EQ(cache.Mask(zhe, 21.0f, 0), at21);
  EXPECT_EQ(cache.Mask(zhe, 21.1f, 0), at21);  // same quarter-pixel bucket
  EXPECT_NE(cache.Mask(zhe, 21.25f, 0), at21);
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

// Sizes a round of drawing did not ask for are let go with their bytes; the sizes it did ask
// for keep their masks (the same pointers), and a size let go is made again alike.
TEST(GlyphCache, ReleasesTheSizesARoundDidNotDraw) {
  GlyphCache cache(Regular());
  const uint32_t zhe = cache.face().GlyphFor(U'Ж');
  EXPECT_EQ(cache.bytes(), 0u);
  const GlyphMask* at14 = cache.Mask(zhe, 14.0f, 0);
  ASSERT_NE(at14, nullptr);
  const std::vector<uint8_t> coverage14 = at14->coverage;
  const size_t bytesAt14 = cache.bytes();
  EXPECT_GT(bytesAt14, coverage14.size());

  cache.NextRound();
  const GlyphMask* at21 = cache.Mask(zhe, 21.0f, 1);
  ASSERT_NE(at21, nullptr);
  EXPECT_GT(cache.bytes(), bytesAt14);
  cache.ReleaseSizesUnusedThisRound();  // 14 px was not drawn this round
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.Mask(zhe, 21.0f, 1), at21);

  cache.NextRound();
  ASSERT_NE(cache.Mask(zhe, 14.0f, 0), nullptr);
  EXPECT_EQ(cache.Mask(zhe, 14.0f, 0)->coverage, coverage14);
  cache.ReleaseSizesUnusedThisRound();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.bytes(), bytesAt14);

  cache.NextRound();
  cache.ReleaseSizesUnusedThisRound();  // a round that drew nothing keeps nothing
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}

// Where the ink of one row of a mask starts, in pixels from the pen's whole pixel: the
// first inked pixel's right side less its coverage (exact for a vertical edge).
double LeftEdge(const GlyphMask& m, int row) {
  for (int x = 0; x < m.width; ++x) {
    const int c = m.coverage[size_t(row) * m.width + x];
    if (c > 0) return m.left + x + 1 - c / 255.0;
  }
  return m.left + m.width;
}

TEST(GlyphCache, EachSubpixelPhaseShiftsTheInkByItsFraction) {
  GlyphCache cache(Regular());
  // Letters whose left side is a vertical stem at mid-height.
  for (char32_t cp : {U'l', U'Н', U'E'}) {
    const uint32_t glyph = cache.face().GlyphFor(cp);
    for (float size : {14.0f, 17.5f, 30.0f}) {  // hinted and, at 30 px, not
      const GlyphMask* base = cache.Mask(glyph, size, 0);
      ASSERT_NE(base, nullptr);
      const int row = base->height / 2;
      for (int phase = 1; phase < kGlyphSubpixelPhases; ++phase) {
        const GlyphMask* shifted = cache.Mask(glyph, size, phase);
        ASSERT_NE(shifted, nullptr);
        EXPECT_NE(shifted, base);
        EXPECT_NEAR(LeftEdge(*shifted, row) - LeftEdge(*base, row), double(phase) / kGlyphSubpixelPhases, 0.02)
            << uint32_t(cp) << " at " << size << " phase " << phase;
        // Light hinting moves nothing across: the rows are the same whatever the phase.
        EXPECT_EQ(shifted->top, base->top);
        EXPECT_EQ(shifted->height, base->height);
      }
    }
  }
  EXPECT_EQ(cache.Mask(cache.face().GlyphFor(U'l'), 14, kGlyphSubpixelPhases), nullptr);
  EXPECT_EQ(cache.Mask(cache.face().GlyphFor(U'l'), 14, -1), nullptr);
}

// Peak coverage of one row of a mask.
int RowPeak(const GlyphMask& m, int row) {
  int peak = 0;
  for (int x = 0; x < m.width; ++x) peak = std::max<int>(peak, m.coverage[size_t(row) * m.width + x]);
  return peak;
}

TEST(GlyphCache, LightHintingPutsBaselineAndXHeightOnWholePixelRows) {
  GlyphCache cache(Regular());
  // Letters with flat bars on the x-height or cap height and on the baseline: their
  // bars must each fill one solid row at the text sizes the UI uses (14 px at 100 % and
  // 125 %), not spread over two grey ones.
  for (float size : {14.0f, 17.5f}) {
    for (char32_t cp : {U'z', U'E', U'Z', U'Е'}) {
      const GlyphMask* m = cache.Mask(cache.face().GlyphFor(cp), size, 0);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->top + m->height, 0) << uint32_t(cp) << " at " << size << ": nothing below the baseline";
      EXPECT_GE(RowPeak(*m, 0), 250) << uint32_t(cp) << " at " << size << ": top bar";
      EXPECT_GE(RowPeak(*m, m->height - 1), 250) << uint32_t(cp) << " at " << size << ": bottom";
    }
    // The x-height (1082 units of 2048) fitted to a whole row next to the designed one.
    const GlyphMask* z = cache.Mask(cache.face().GlyphFor(U'z'), size, 0);
    EXPECT_LT(std::abs(-z->top - size * 1082 / 2048), 1.0f) << size;
  }
}

TEST(GlyphCache, NothingToDrawGivesNull) {
  GlyphCache cache(Regular());
  const uint32_t space = cache.face().GlyphFor(U' ');
  const uint32_t a = cache.face().GlyphFor(U'a');
  EXPECT_EQ(cache.Mask(space, 14, 0), nullptr);
  EXPECT_EQ(cache.Mask(space, 14, 0), nullptr);  // remembered, still null
  for (float size : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                     1e9f}) {
    EXPECT_EQ(cache.Mask(a, size, 0), nullptr) << size;
  }
  EXPECT_EQ(cache.Mask(0xFFFFFF, 14, 0), nullptr);  // no such glyph
}

}  // namespace
}  // namespace kv::text
