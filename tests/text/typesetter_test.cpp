/*
 * Checks where Typesetter breaks lines, how it computes heights, baselines, spacing and kerning,
 * and that odd input still gives a usable layout. Apart from the loading test, each test builds a
 * typesetter over the shared fonts, lays out a text and reads its lines, glyphs and sizes.
 * Expected widths mostly come from Measure, so the tests hold few pixel values of their own. Lines
 * turns a layout's ranges back into strings where the place of a break matters.
 */
#include "portable/text/typesetter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "text_test_data.h"

namespace kv::text {
namespace {

using testing::MakeTypesetter;

// What each line shows: its slice of the source without trailing spaces and breaks.
std::vector<std::string> Lines(const TextLayout& layout, const std::string& text) {
  // textBegin and textEnd are byte offsets into the UTF-8 source, so text must be the very string
  // that was laid out.
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) {
    std::string s = text.substr(line.textBegin, line.textEnd - line.textBegin);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
    lines.push_back(s);
  }
  return lines;
}

const std::string kHomeBody =
    "Готовим VPN и доступ при белых списках без ручного переключения. Работу режима ещё предстоит "
    "проверить в реальных сетях.";
const std::string kLocationsBody =
    "Серверы «Кестрова» ещё готовятся. Здесь появятся только реальные доступные локации — после "
    "запуска VPN.";
const TextStyle kBody{14, 400, Color{0xFFBAC3C6}, 1.6f, 0.25f};

TEST(Typesetter, LoadsFromTheDataDirectoryOrSaysWhatIsMissing) {
  EXPECT_TRUE(Typesetter::Load(testing::DataDir(), testing::ReadBundleFile).ok());
  // The bundle reader is still the working one, so only the missing directory can make this load
  // fail.
  auto noData = Typesetter::Load(testing::DataDir() / "nowhere", testing::ReadBundleFile);
  ASSERT_FALSE(noData.ok());
  EXPECT_NE(noData.error().message.find("line-break data"), std::string::npos) << noData.error().message;
}

TEST(Typesetter, WrapsTheHomeTextGreedilyWithinTheWidth) {
  const Typesetter setter = MakeTypesetter();
  const TextLayout wide = setter.Layout(kHomeBody, kBody, 1000);
  const TextLayout narrow = setter.Layout(kHomeBody, kBody, 300);

  // About 820 px at 14 px: one line at 1000, four or five at 300.
  ASSERT_EQ(wide.lines.size(), 1u);
  EXPECT_GT(wide.width, 600);
  EXPECT_LE(wide.width, 1000);
  ASSERT_GE(narrow.lines.size(), 3u);
  for (const TextLine& line : narrow.lines) EXPECT_LE(line.width, 300.001f);

  // Every line is a run of whole words, and greedy: the next line's first word would
  // not have fitted.
  const auto lines = Lines(narrow, kHomeBody);
  // Joining the trimmed lines with single spaces restores the source only if no word was lost,
  // repeated or split.
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find("  "), std::string::npos);
    joined += (i ? " " : "") + lines[i];
    if (i + 1 < lines.size()) {
      // For a line of one word, find gives npos and substr takes the whole line.
      const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
      EXPECT_GT(setter.Measure(lines[i] + " " + next, kBody).width, 300) << lines[i];
    }
  }
  EXPECT_EQ(joined, kHomeBody);
  EXPECT_FLOAT_EQ(narrow.height, narrow.lines.size() * 14 * 1.6f);
}

TEST(Typesetter, KeepsGuillemetsWithTheirWord) {
  const Typesetter setter = MakeTypesetter();
  // Squeeze the line so that the only place left to break is around the quoted word.
  const float upToQuote = setter.Measure("Серверы «Кестрова»", kBody).width;
  // One unit too narrow for both words, clearly too narrow, and just wide enough.
  for (float width : {upToQuote - 1, upToQuote - 30, upToQuote + 1}) {
    const auto lines = Lines(setter.Layout(kLocationsBody, kBody, width), kLocationsBody);
    for (const std::string& line : lines) {
      // A guillemet takes two bytes in UTF-8, so the line's last two bytes are compared, not its
      // last char.
      EXPECT_NE(line.substr(line.size() - std::string("«").size()), "«") << "width " << width;
      // rfind from position 0 can match only at the start, so this asks whether the line begins
      // with the closing mark.
      EXPECT_NE(line.rfind("»", 0), 0u) << "width " << width;
    }
  }
  const auto lines = Lines(setter.Layout(kLocationsBody, kBody, upToQuote - 1), kLocationsBody);
  // One unit short of both words, the quoted word moves down whole and leaves the first word
  // alone.
  EXPECT_EQ(lines[0], "Серверы");
  EXPECT_EQ(lines[1].rfind("«Кестрова»", 0), 0u);
}

TEST(Typesetter, BreaksAroundTheEmDashOnlyAtSpaces) {
  const Typesetter setter = MakeTypesetter();
  for (float width : {120.0f, 200.0f, 260.0f, 330.0f}) {
    for (const std::string& line : Lines(setter.Layout(kLocationsBody, kBody, width), kLocationsBody)) {
      EXPECT_EQ(line.find("локации—"), std::string::npos);
      // Lines has trimmed the spaces, so an empty string here would mean a line made of nothing
      // but spaces.
      EXPECT_FALSE(line.empty());
    }
  }
}

TEST(Typesetter, HardBreaksEndLines) {
  const Typesetter setter = MakeTypesetter();
  const std::string headline = "МОЩЬ. СКОРОСТЬ.\nСВОБОДА.";
  const TextStyle style{32, 900, Color{0xFFFFFFFF}, 1.08f, 0};
  // No width is given, so the newline is the only thing that ends a line here.
  const TextLayout layout = setter.Layout(headline, style);
  EXPECT_EQ(Lines(layout, headline), (std::vector<std::string>{"МОЩЬ. СКОРОСТЬ.", "СВОБОДА."}));
  EXPECT_FLOAT_EQ(layout.height, 2 * 32 * 1.08f);

  // CR LF is one break; a final break leaves an empty last line.
  EXPECT_EQ(setter.Layout("a\r\nb", kBody).lines.size(), 2u);
  EXPECT_EQ(setter.Layout("a\n", kBody).lines.size(), 2u);
  // The middle line is empty but still counts, and so takes up height.
  EXPECT_EQ(setter.Layout("a\n\nb", kBody).lines.size(), 3u);
}

TEST(Typesetter, LineHeightMultiplierAndHalfLeading) {
  const Typesetter setter = MakeTypesetter();
  const TextStyle banner{12, 400, Color{0xFFFFD5B9}, 1.5f, 0};
  const TextLayout two = setter.Layout("ПРЕДВАРИТЕЛЬНАЯ ВЕРСИЯ 0.1.0\nVPN пока недоступен. Трафик не защищён.", banner);
  ASSERT_EQ(two.lines.size(), 2u);
  // 12 * 1.5 = 18 per line, so the second line's top is at 18 and the total is 36.
  EXPECT_FLOAT_EQ(two.lineHeight, 18);
  EXPECT_FLOAT_EQ(two.height, 36);
  EXPECT_FLOAT_EQ(two.lines[1].top, 18);

  // Half the leading above: the glyph box (ascent + descent) is centred in the line.
  const VerticalMetrics m = testing::Fonts()->TextFace(400)->face().Metrics();
  // The metrics are fractions of the em, hence the factor 12. With 1900 and 500 of 2048 the glyph
  // box is about 14.06 high, which leaves 1.97 above it and puts the first baseline near 13.10.
  const float halfLeading = (18 - 12 * (m.ascent + m.descent)) / 2;
  EXPECT_NEAR(two.lines[0].baseline, halfLeading + 12 * m.ascent, 1e-4);
  EXPECT_NEAR(two.lines[1].baseline - two.lines[0].baseline, 18, 1e-4);
  // Glyphs sit on their line's baseline.
  EXPECT_FLOAT_EQ(two.glyphs[two.lines[1].firstGlyph].baseline.y, two.lines[1].baseline);

  // No multiplier: the face's own height (Roboto: 1900 + 500 of 2048 units per em).
  const TextLayout natural = setter.Layout("Главная", TextStyle{16, 400, {}, 0, 0});
  // 16 * 2400 / 2048 = 18.75.
  EXPECT_NEAR(natural.height, 16 * 2400.0f / 2048, 1e-3);
}

TEST(Typesetter, MeasureMatchesLayoutAndAMeasuredWidthFitsAgain) {
  const Typesetter setter = MakeTypesetter();
  const std::string text = "Один аккаунт для сайта и приложения.";
  const Size measured = setter.Measure(text, kBody);
  const TextLayout layout = setter.Layout(text, kBody);
  EXPECT_EQ(measured, layout.Extent());
  // The width limit is inclusive: if a text wrapped at exactly its measured width, a box sized by
  // Measure would need a second line.
  EXPECT_EQ(setter.Layout(text, kBody, measured.width).lines.size(), 1u);
}

TEST(Typesetter, HeavierWeightsAreWiderAndUseTheirOwnFace) {
  const Typesetter setter = MakeTypesetter();
  const std::string text = "Ваш интернет.";
  const float regular = setter.Measure(text, {27, 400, {}, 0, 0}).width;
  const float extraBold = setter.Measure(text, {27, 800, {}, 0, 0}).width;
  const float black = setter.Measure(text, {27, 900, {}, 0, 0}).width;
  EXPECT_GT(extraBold, regular);
  EXPECT_GT(black, extraBold);  // 800 has a face of its own
  // The typesetter was built over the collection that Fonts() returns, so the very same face
  // object is expected.
  EXPECT_EQ(setter.Layout(text, {27, 800, {}, 0, 0}).source, testing::Fonts()->TextFace(800));
  EXPECT_NE(testing::Fonts()->TextFace(800), testing::Fonts()->TextFace(900));
}

TEST(Typesetter, LetterSpacingIsAddedAfterEveryCharacter) {
  const Typesetter setter = MakeTypesetter();
  const float plain = setter.Measure("Понятно", {14, 500, {}, 0, 0}).width;
  const float spaced = setter.Measure("Понятно", {14, 500, {}, 0, 0.1f}).width;
  // Seven letters get seven additions, the last letter's included: 0.7 in all. Characters count,
  // not the 14 bytes.
  EXPECT_NEAR(spaced - plain, 7 * 0.1f, 1e-3);
}

TEST(Typesetter, TrailingSpacesHangAndDoNotCount) {
  const Typesetter setter = MakeTypesetter();
  // kBody has letter spacing, so the spacing added after the three hanging spaces must be left out
  // too.
  EXPECT_FLOAT_EQ(setter.Measure("Понятно   ", kBody).width, setter.Measure("Понятно", kBody).width);
}

TEST(Typesetter, SplitsAWordWiderThanTheLine) {
  const Typesetter setter = MakeTypesetter();
  const std::string word = "Переключения";
  const TextLayout layout = setter.Layout(word, kBody, 40);
  ASSERT_GT(layout.lines.size(), 1u);
  for (const TextLine& line : layout.lines) {
    EXPECT_LE(line.width, 40.001f);
    // Each line has to take at least one glyph, however narrow the limit, or splitting would make
    // no progress.
    EXPECT_GT(line.glyphCount, 0u);
  }
  // Even a width of zero puts one character per line and terminates.
  EXPECT_EQ(setter.Layout("абв", kBody, 0).lines.size(), 3u);
}

TEST(Typesetter, DegenerateInputsLayOutSafely) {
  const Typesetter setter = MakeTypesetter();
  const TextLayout empty = setter.Layout("", kBody);
  // Empty text still has one line, so it keeps a line's height of 22.4 while its width is 0.
  ASSERT_EQ(empty.lines.size(), 1u);
  EXPECT_EQ(empty.width, 0);
  EXPECT_FLOAT_EQ(empty.height, 14 * 1.6f);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Not-a-number, negative and huge styles in turn, each with a NaN line width as well. The result
  // must have a line and sizes that are not NaN; no particular size is expected.
  for (const TextStyle& style : {TextStyle{nan, 400, {}, nan, nan}, TextStyle{-3, -100, {}, -1, -50},
                                 TextStyle{1e30f, 5000, {}, 1e30f, 1e30f}}) {
    const TextLayout layout = setter.Layout("Кестров VPN", style, nan);
    EXPECT_FALSE(layout.lines.empty());
    EXPECT_FALSE(std::isnan(layout.width));
    EXPECT_FALSE(std::isnan(layout.height));
  }
}

TEST(Typesetter, InvalidUtf8IsShownAsReplacementCharacters) {
  const Typesetter setter = MakeTypesetter();
  // A stray continuation byte and a truncated two-byte sequence between words.
  const std::string text = "Кест\x80ров \xD0";
  const TextLayout layout = setter.Layout(text, kBody);
  // Looked up in the weight 400 face because kBody uses it; glyph numbers belong to one face.
  const uint32_t replacement = testing::Fonts()->TextFace(400)->face().GlyphFor(0xFFFD);
  size_t replacements = 0;
  for (const PlacedGlyph& g : layout.glyphs) replacements += g.glyph == replacement;
  EXPECT_EQ(replacements, 2u);
  // Ranges count source bytes, so the single bad byte at the end counts as one, not as the three
  // bytes U+FFFD would take in UTF-8.
  EXPECT_EQ(layout.lines.back().textEnd, text.size());
}

TEST(Typesetter, KerningNarrowsPairsThatKern) {
  const Typesetter setter = MakeTypesetter();
  // Without letter spacing, the pair's width differs from the sum of its letters by the kerning
  // alone.
  const TextStyle style{40, 400, {}, 0, 0};
  const float pair = setter.Measure("AV", style).width;
  const float apart = setter.Measure("A", style).width + setter.Measure("V", style).width;
  EXPECT_LT(pair, apart - 1);
  // The second glyph's pen includes the adjustment.
  const TextLayout layout = setter.Layout("AV", style);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  // The pair is as wide as V's pen position plus V's own width, so subtracting V gives the kerned
  // pen.
  EXPECT_NEAR(layout.glyphs[1].baseline.x, pair - setter.Measure("V", style).width, 1e-3);
}

// A pair kerns only when both characters share a line: after a hard break, and after a
// word split between the pair, the second line starts at zero and is as wide as its own
// characters.
TEST(Typesetter, KerningDoesNotCarryAcrossALineBreak) {
  const Typesetter setter = MakeTypesetter();
  const TextStyle style{40, 400, {}, 0, 0};
  const float a = setter.Measure("A", style).width;
  const float v = setter.Measure("V", style).width;
  ASSERT_LT(setter.Measure("AV", style).width, a + v - 1) << "the pair must kern for this test";
  const struct {
    const char* text;
    float maxWidth;
  } cases[] = {{"A\nV", kUnboundedWidth}, {"AV", a}};
  // The second case allows exactly the width of A, which leaves no room for V and forces the split
  // inside the word.
  for (const auto& c : cases) {
    const TextLayout layout = setter.Layout(c.text, style, c.maxWidth);
    ASSERT_EQ(layout.lines.size(), 2u) << c.text;
    EXPECT_NEAR(layout.lines[0].width, a, 1e-3) << c.text;
    EXPECT_NEAR(layout.lines[1].width, v, 1e-3) << c.text;
    // The layout is as wide as its widest line, not as the lines together.
    EXPECT_NEAR(layout.width, std::max(a, v), 1e-3) << c.text;
    ASSERT_EQ(layout.glyphs.size(), 2u) << c.text;
    // Kerning carried over from A would put this pen left of zero.
    EXPECT_NEAR(layout.glyphs[1].baseline.x, 0, 1e-3) << c.text;
    // Measure has to break at the same places as Layout, so it gets the same limit.
    EXPECT_NEAR(setter.Measure(c.text, style, c.maxWidth).width, std::max(a, v), 1e-3) << c.text;
  }
}

}  // namespace
}  // namespace kv::text
