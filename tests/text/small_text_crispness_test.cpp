// Small text as crisp as hinted text: stems widened evenly on both sides at small sizes,
// and the share of solid pixels in a line of UI text, black on white at 14 px.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "portable/raster/display_list.h"
#include "portable/raster/pixel_buffer.h"
#include "portable/raster/rasterizer.h"
#include "portable/text/glyph_cache.h"
#include "portable/text/typesetter.h"
#include "text_test_data.h"

namespace kv::text {
namespace {

// A vertical stem across one mask row: its width (the row's ink in pixels) and its centre
// from the pen, halfway between its edges (each exact from its edge pixel's coverage).
struct Stem {
  double width = 0, centre = 0;
};
Stem StemOfRow(const GlyphMask& m, int row) {
  const uint8_t* c = m.coverage.data() + size_t(row) * m.width;
  int first = 0, last = m.width - 1;
  while (first < m.width && c[first] == 0) ++first;
  while (last > first && c[last] == 0) --last;
  double width = 0;
  for (int x = first; x <= last; ++x) width += c[x] / 255.0;
  const double left = m.left + first + 1 - c[first] / 255.0, right = m.left + last + c[last] / 255.0;
  return {width, (left + right) / 2};
}

TEST(SmallText, StemsAreWidenedEvenlyOnlyAtSmallSizes) {
  EXPECT_EQ(StemDarkening(10), kMaxStemDarkening);
  EXPECT_EQ(StemDarkening(14), kMaxStemDarkening);
  EXPECT_NEAR(StemDarkening(19), kMaxStemDarkening / 2, 1e-6);
  EXPECT_EQ(StemDarkening(kMaxHintedPixelSize), 0);
  EXPECT_EQ(StemDarkening(40), 0);
  EXPECT_EQ(StemDarkening(std::nanf("")), 0);

  auto face = FontFace::FromBytes(testing::ReadBundleFile("fonts/Roboto-Regular.ttf").value());
  ASSERT_TRUE(face.ok());
  GlyphCache cache(face.value());
  const uint32_t l = cache.face().GlyphFor(U'l');
  // The stem of "l" (188 of 2048 units wide), across its middle row, at every phase: at
  // 24 px as drawn, at 14 px a fifth of a pixel wider, with its centre where the font
  // puts it at that size (the 24 px centre scaled), not pushed to one side.
  for (int phase = 0; phase < kGlyphSubpixelPhases; ++phase) {
    const GlyphMask* small = cache.Mask(l, 14, phase);
    const GlyphMask* large = cache.Mask(l, kMaxHintedPixelSize, phase);
    ASSERT_TRUE(small && large);
    const Stem s = StemOfRow(*small, small->height / 2), g = StemOfRow(*large, large->height / 2);
    const double shift = double(phase) / kGlyphSubpixelPhases;
    EXPECT_NEAR(g.width, 24 * 188 / 2048.0, 0.05) << phase;
    EXPECT_NEAR(s.width, 14 * 188 / 2048.0 + kMaxStemDarkening, 0.05) << phase;
    EXPECT_NEAR(s.centre - shift, (g.centre - shift) * 14 / kMaxHintedPixelSize, 0.04) << phase;
  }
}

TEST(SmallText, MostOfALineAt14PxIsSolidInk) {
  const Typesetter setter = testing::MakeTypesetter();
  const TextLayout layout = setter.Layout("Мой билет: локации — после входа в аккаунт", {14, 400, Color{0xFF000000}});
  std::vector<GlyphPlacement> placements;
  for (const PlacedGlyph& g : layout.glyphs) placements.push_back({g.glyph, {4 + g.baseline.x, 4 + g.baseline.y}});
  DisplayList list;
  list.DrawGlyphs(layout.source, layout.size, layout.color, placements);
  PixelBuffer target(400, 30, 0xFFFFFFFFu);
  Rasterizer().Render(list, target.view(), 1.0f);
  // Of the pixels with at least 10 % ink, the share with 90 % or more: 18 % when stems
  // kept their width and went through the gamma curve alone (each over two grey pixels);
  // the system's grayscale text, hinted across to whole pixels, has about half at this
  // size (tools/text_compare).
  int inked = 0, solid = 0;
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      const int ink = 255 - int((target.view().At(x, y) >> 8) & 0xFF);
      inked += ink >= 26;
      solid += ink >= 230;
    }
  }
  ASSERT_GT(inked, 0);
  EXPECT_NEAR(double(solid) / inked, 0.386, 0.02);
}

}  // namespace
}  // namespace kv::text
