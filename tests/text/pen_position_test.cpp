// Where the raster puts each glyph of a laid-out run: the font's advances plus pair kerning,
// at fractions of a pixel, at every scale.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "portable/raster/display_list.h"
#include "portable/raster/pixel_buffer.h"
#include "portable/raster/rasterizer.h"
#include "portable/text/typesetter.h"
#include "portable/text/utf8_decode.h"
#include "text_test_data.h"

namespace kv::text {
namespace {

// Stands in for a face's masks and shows where the raster put each glyph: request k gets a
// one-pixel mask on row k above the baseline, so the drawn pixel's column is the pen's
// whole pixel, and the phase it asked for is the fraction.
class PenRecorder final : public GlyphSource {
 public:
  const GlyphMask* Mask(uint32_t, float, int phase) override {
    auto mask = std::make_unique<GlyphMask>();
    mask->width = mask->height = 1;
    mask->top = -int(masks_.size()) - 1;
    mask->coverage = {255};
    phases.push_back(phase);
    masks_.push_back(std::move(mask));
    return masks_.back().get();
  }
  std::vector<int> phases;

 private:
  std::vector<std::unique_ptr<GlyphMask>> masks_;
};

TEST(PenPositions, DrawnPensFollowTheFontsAdvancesAndKerningWithinAnEighthPixel) {
  const Typesetter setter = testing::MakeTypesetter();
  const std::string text = "локации — после AVATAR «Ty»";
  const float size = 14;
  const TextLayout layout = setter.Layout(text, {size, 400, Color{0xFFFFFFFF}, 0, 0});
  const FontFace& face = testing::Fonts()->TextFace(400)->face();

  // Where the font puts each visible character's pen: advances plus pair kerning.
  std::vector<double> expected;
  double pen = 0;
  uint32_t previous = 0;
  for (char32_t cp : DecodeUtf8(text)) {
    const uint32_t glyph = face.GlyphFor(cp);
    if (previous) pen += double(face.Kerning(previous, glyph)) * size;
    if (cp != U' ') expected.push_back(pen);
    pen += double(face.Advance(glyph)) * size;
    previous = glyph;
  }
  ASSERT_EQ(expected.size(), layout.glyphs.size());

  for (float scale : {1.0f, 1.25f, 1.5f}) {
    const float originX = 3.3f;
    auto recorder = std::make_shared<PenRecorder>();
    TextLayout probe = layout;
    probe.source = recorder;
    // Room above the baseline for one row per glyph.
    const float originY = float(layout.glyphs.size());
    DisplayList list;
    std::vector<GlyphPlacement> placements;
    for (const PlacedGlyph& g : probe.glyphs) {
      placements.push_back({g.glyph, Point{originX + g.baseline.x, originY + g.baseline.y}});
    }
    list.DrawGlyphs(probe.source, probe.size, probe.color, placements);
    PixelBuffer out(int((originX + pen) * scale) + 4, int((originY + layout.height) * scale) + 2, 0);
    Rasterizer().Render(list, out.view(), scale);
    ASSERT_EQ(recorder->phases.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      const int row = int(std::lround((originY + layout.glyphs[k].baseline.y) * scale)) - int(k) - 1;
      int column = -1;
      for (int x = 0; x < out.width(); ++x) {
        if (out.view().At(x, row) != 0) column = x;
      }
      ASSERT_GE(column, 0) << "glyph " << k << " at scale " << scale;
      const double drawn = column + double(recorder->phases[k]) / kGlyphSubpixelPhases;
      EXPECT_NEAR(drawn, (originX + expected[k]) * scale, 0.125 + 1e-4) << "glyph " << k << " at scale " << scale;
    }
  }
}

}  // namespace
}  // namespace kv::text
