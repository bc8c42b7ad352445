#include "toolkit/theme/color_science/hct_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "toolkit/theme/color_science/hct.h"

namespace kv::color {
namespace {

int MaxChannelDifference(Color a, Color b) {
  return std::max({std::abs(a.r() - b.r()), std::abs(a.g() - b.g()), std::abs(a.b() - b.b())});
}

TEST(HctSolver, EverySrgbColourOnAGridComesBack) {
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 15) {
        Color original = Color::FromArgb(255, uint8_t(r), uint8_t(g), uint8_t(b));
        Hct hct = HctFromColor(original);
        Color solved = ColorFromHct(hct.hue, hct.chroma, hct.tone);
        EXPECT_LE(MaxChannelDifference(solved, original), 1)
            << std::hex << original.argb << " -> " << solved.argb;
        EXPECT_EQ(solved.a(), 255);
      }
}

// Chroma beyond what sRGB holds: the tone stays, chroma is the most the gamut has there, so
// the colour lies on the gamut's surface (a channel at 0 or 255).
TEST(HctSolver, UnreachableChromaKeepsToneAndMeetsTheGamutEdge) {
  for (double hue = 0; hue < 360; hue += 15)
    for (double tone : {1.0, 5.0, 20.0, 40.0, 50.0, 60.0, 80.0, 95.0, 98.0}) {
      Color c = ColorFromHct(hue, 200, tone);
      Hct hct = HctFromColor(c);
      EXPECT_NEAR(hct.tone, tone, 0.5) << hue << "/" << tone;
      EXPECT_LT(hct.chroma, 200);
      bool onEdge =
          c.r() == 0 || c.g() == 0 || c.b() == 0 || c.r() == 255 || c.g() == 255 || c.b() == 255;
      EXPECT_TRUE(onEdge) << hue << "/" << tone << " " << std::hex << c.argb;
    }
}

TEST(HctSolver, ToneIsExactForReachableRequests) {
  for (double hue = 5; hue < 360; hue += 30)
    for (double tone = 10; tone <= 90; tone += 10) {
      Hct hct = HctFromColor(ColorFromHct(hue, 8, tone));
      EXPECT_NEAR(hct.tone, tone, 0.5) << hue << "/" << tone;
      EXPECT_NEAR(hct.chroma, 8, 1) << hue << "/" << tone;
    }
}

// Right below white, the model's neutral lies outside sRGB: a cool hue still finds its few
// chroma units there, a warm one has no colour at that tone and gets the display's grey.
TEST(HctSolver, NearWhite) {
  Color cool = ColorFromHct(180, 40, 99);
  Hct hct = HctFromColor(cool);
  EXPECT_NEAR(hct.tone, 99, 0.5);
  EXPECT_NEAR(hct.hue, 180, 3);
  EXPECT_GT(hct.chroma, 5);
  EXPECT_EQ(ColorFromHct(20, 40, 99).argb, 0xFFFCFCFCu);
  EXPECT_EQ(ColorFromHct(20, 40, 99.5).argb, 0xFFFEFEFEu);
}

TEST(HctSolver, DegenerateRequests) {
  EXPECT_EQ(ColorFromHct(120, 50, 0).argb, 0xFF000000u);
  EXPECT_EQ(ColorFromHct(120, 50, 100).argb, 0xFFFFFFFFu);
  EXPECT_EQ(ColorFromHct(120, 50, -20).argb, 0xFF000000u);
  EXPECT_EQ(ColorFromHct(120, 50, 250).argb, 0xFFFFFFFFu);
  // No chroma, negative chroma and NaN chroma all give the grey of that tone.
  Color grey = ColorFromHct(0, 0, 50);
  EXPECT_EQ(grey.argb, 0xFF777777u);
  EXPECT_EQ(ColorFromHct(200, -10, 50), grey);
  EXPECT_EQ(ColorFromHct(200, std::numeric_limits<double>::quiet_NaN(), 50), grey);
  // Values that are no number at all end in a colour, never in an endless search.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ColorFromHct(kNaN, 40, 60), ColorFromHct(0, 40, 60));
  EXPECT_EQ(ColorFromHct(kInf, 40, 60), ColorFromHct(0, 40, 60));
  EXPECT_EQ(ColorFromHct(120, 40, kNaN).argb, 0xFF000000u);
  EXPECT_EQ(ColorFromHct(27.41, kInf, 53.24), ColorFromHct(27.41, 150, 53.24));
  EXPECT_EQ(ColorFromHct(20, 1e300, 99), ColorFromHct(20, 40, 99));
  // Hue wraps.
  EXPECT_EQ(ColorFromHct(-90, 40, 60), ColorFromHct(270, 40, 60));
  EXPECT_EQ(ColorFromHct(390, 40, 60), ColorFromHct(30, 40, 60));
}

}  // namespace
}  // namespace kv::color
