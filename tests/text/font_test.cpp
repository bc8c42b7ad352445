#include "portable/text/font_collection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "portable/text/font_files.h"
#include "portable/text/pair_kerning.h"
#include "text_test_data.h"

namespace kv::text {
namespace {

TEST(FontFace, CmapCoversTheUiAlphabetsAndKerningPullsPairsTogether) {
  const FontFace& face = testing::Fonts()->TextFace(400)->face();
  for (char32_t cp : std::u32string(U"AZaz09ЁЖЩЪЯаёжщъя«»—…·/#%?")) {
    EXPECT_NE(face.GlyphFor(cp), 0u) << std::hex << uint32_t(cp);
  }
  EXPECT_EQ(face.GlyphFor(0x10FFFF), 0u);
  EXPECT_EQ(face.GlyphFor(0x110000), 0u);

  const uint32_t a = face.GlyphFor(U'A'), v = face.GlyphFor(U'V'), o = face.GlyphFor(U'o');
  EXPECT_LT(face.Kerning(a, v), -0.02f);  // a strongly kerned pair, in em units
  EXPECT_EQ(face.Kerning(o, o), 0.0f);
  EXPECT_GT(face.Advance(a), 0.5f);
  EXPECT_LT(face.Advance(a), 0.8f);

  // Roboto's vertical metrics in em units.
  const VerticalMetrics m = face.Metrics();
  EXPECT_NEAR(m.ascent, 1900.0f / 2048, 1e-4);
  EXPECT_NEAR(m.descent, 500.0f / 2048, 1e-4);
}

TEST(FontCollection, EveryWeightTheUiNamesIsItsOwnInstance) {
  // 400 and 500 (type scale), 800 (title, headings), 900 (display headlines): each drawn
  // with the face of exactly that weight, not the nearest one.
  const auto fonts = testing::Fonts();
  for (int weight : {400, 500, 800, 900}) {
    EXPECT_EQ(fonts->TextFace(weight)->face().WeightClass(), weight);
  }
  EXPECT_EQ(fonts->TextFace(700)->face().WeightClass(), 800);  // CSS matching: above 500 goes up first
  EXPECT_EQ(fonts->TextFace(300)->face().WeightClass(), 400);
}

// The GPOS table of a font file, found through its table directory.
std::vector<uint8_t> GposOf(const std::vector<uint8_t>& font) {
  auto u16 = [&](size_t at) { return size_t(font[at] << 8 | font[at + 1]); };
  auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
  for (size_t i = 0, n = u16(4); i < n; ++i) {
    const size_t record = 12 + 16 * i;
    if (std::string(font.begin() + long(record), font.begin() + long(record) + 4) == "GPOS") {
      const size_t offset = u32(record + 8), length = u32(record + 12);
      return {font.begin() + long(offset), font.begin() + long(offset + length)};
    }
  }
  return {};
}

TEST(PairKerning, ReadsClassAndGlyphPairsAndSurvivesTruncation) {
  const FontFace& face = testing::Fonts()->TextFace(400)->face();
  const std::vector<uint8_t> gpos = GposOf(testing::ReadBundleFile("fonts/Roboto-Regular.ttf").value());
  ASSERT_FALSE(gpos.empty());
  const PairKerning kerning(gpos);
  struct Pair {
    char32_t left, right;
    int units;  // Roboto Regular's own value, read with fontTools
  };
  const Pair pairs[] = {{U'A', U'V', -87}, {U'T', U'o', -99}, {U'Г', U'а', -212}, {U'«', U'Т', 0}, {U'o', U'o', 0}};
  for (const Pair& p : pairs) {
    EXPECT_EQ(kerning.Adjustment(face.GlyphFor(p.left), face.GlyphFor(p.right)), p.units)
        << uint32_t(p.left) << "," << uint32_t(p.right);
  }
  // Every truncation of the table reads nothing outside it (run under AddressSanitizer)
  // and never invents kerning larger than the font's own.
  for (size_t length = 0; length < gpos.size(); length += 7) {
    const PairKerning cut(std::span<const uint8_t>(gpos.data(), length));
    for (const Pair& p : pairs) {
      EXPECT_LE(std::abs(cut.Adjustment(face.GlyphFor(p.left), face.GlyphFor(p.right))), 400) << length;
    }
  }
}

TEST(FontFace, RefusesBytesThatAreNoFont) {
  EXPECT_FALSE(FontFace::FromBytes({}).ok());
  EXPECT_FALSE(FontFace::FromBytes(std::vector<uint8_t>(64, 0xAB)).ok());
  std::vector<uint8_t> fake = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // a TrueType tag with no tables
  EXPECT_FALSE(FontFace::FromBytes(fake).ok());
}

TEST(FontCollection, LoadNamesTheFileThatFailed) {
  auto none = FontCollection::Load([](std::string_view) -> Result<std::vector<uint8_t>> { return MakeError("gone"); });
  ASSERT_FALSE(none.ok());
  EXPECT_NE(none.error().message.find("fonts/Roboto-Regular.ttf: gone"), std::string::npos) << none.error().message;

  auto noIcons = FontCollection::Load([](std::string_view path) -> Result<std::vector<uint8_t>> {
    if (path == kOutlinedIconFontFile) return std::vector<uint8_t>(100, 0);
    return testing::ReadBundleFile(path);
  });
  ASSERT_FALSE(noIcons.ok());
  EXPECT_NE(noIcons.error().message.find(std::string(kOutlinedIconFontFile)), std::string::npos)
      << noIcons.error().message;

  // A text face standing in for an icon font is refused: it lacks the icons.
  auto wrongFont = FontCollection::Load([](std::string_view path) -> Result<std::vector<uint8_t>> {
    if (path == kFilledIconFontFile) return testing::ReadBundleFile("fonts/Roboto-Regular.ttf");
    return testing::ReadBundleFile(path);
  });
  ASSERT_FALSE(wrongFont.ok());
  EXPECT_NE(wrongFont.error().message.find("no icon"), std::string::npos) << wrongFont.error().message;
}

TEST(FontCollection, EveryIconHasAnOutlineThatFillsItsBox) {
  const auto fonts = testing::Fonts();
  ASSERT_TRUE(fonts);
  for (size_t i = 0; i < size_t(IconGlyph::kCount); ++i) {
    const IconRun icon = fonts->Icon(static_cast<IconGlyph>(i), 24);
    ASSERT_TRUE(icon.source) << i;
    EXPECT_EQ(icon.size, 24);
    // The mask lies within the 24 x 24 box (with a pixel of anti-aliasing slack) and
    // covers a good part of it.
    const GlyphMask* mask = icon.source->Mask(icon.glyph, 24, 0);
    ASSERT_NE(mask, nullptr) << i;
    EXPECT_GE(mask->left, -1) << i;
    EXPECT_LE(mask->left + mask->width, 25) << i;
    EXPECT_GE(icon.baseline.y + mask->top, -1) << i;
    EXPECT_LE(icon.baseline.y + mask->top + mask->height, 25) << i;
    EXPECT_GE(mask->width * mask->height, 12 * 12) << i;
  }
  // Outlined and filled house are different drawings.
  const IconRun outlined = fonts->Icon(IconGlyph::HomeOutlined, 24);
  const IconRun filled = fonts->Icon(IconGlyph::HomeFilled, 24);
  EXPECT_NE(outlined.source, filled.source);
  EXPECT_NE(outlined.source->Mask(outlined.glyph, 24, 0)->coverage, filled.source->Mask(filled.glyph, 24, 0)->coverage);
  EXPECT_EQ(fonts->Icon(IconGlyph::kCount, 24).source, nullptr);
}

}  // namespace
}  // namespace kv::text
