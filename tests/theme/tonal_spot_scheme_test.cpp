#include "toolkit/theme/tonal_spot_scheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "toolkit/theme/color_science/hct.h"

namespace kv::ui {
namespace {

// Within one 8-bit step per channel. Where the published colours differ from ours, they sit
// up to two thirds of a step from the exact solution (e.g. secondary's red is 203.48 exactly:
// we give 203, the example 204), as a computation with slightly different constants rounds.
void ExpectWithinOneStep(Color actual, uint32_t expected, const char* what) {
  Color e{expected};
  EXPECT_LE(std::abs(actual.r() - e.r()), 1) << what << " " << std::hex << actual.argb;
  EXPECT_LE(std::abs(actual.g() - e.g()), 1) << what << " " << std::hex << actual.argb;
  EXPECT_LE(std::abs(actual.b() - e.b()), 1) << what << " " << std::hex << actual.argb;
  EXPECT_EQ(actual.a(), 255) << what;
}

double HueDistance(double a, double b) {
  double d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

constexpr Color kPublishedSeed{0xFF6750A4};

TEST(TonalSpotScheme, PublishedDarkExample) {
  ColorScheme s = MakeTonalSpotDarkScheme(kPublishedSeed);
  ExpectWithinOneStep(s[ColorRole::kSecondary], 0xFFCCC2DC, "secondary");
  ExpectWithinOneStep(s[ColorRole::kSurface], 0xFF141218, "surface");
  ExpectWithinOneStep(s[ColorRole::kOnSurface], 0xFFE6E0E9, "onSurface");
  ExpectWithinOneStep(s[ColorRole::kOutline], 0xFF938F99, "outline");
  // The error palette does not depend on the seed; its dark roles are published exactly.
  EXPECT_EQ(s[ColorRole::kError].argb, 0xFFFFB4ABu);
  EXPECT_EQ(s[ColorRole::kOnError].argb, 0xFF690005u);
  EXPECT_EQ(s[ColorRole::kErrorContainer].argb, 0xFF93000Au);
  EXPECT_EQ(s[ColorRole::kOnErrorContainer].argb, 0xFFFFDAD6u);
  EXPECT_EQ(s[ColorRole::kScrim].argb, 0xFF000000u);
  EXPECT_EQ(s[ColorRole::kShadow].argb, 0xFF000000u);
}

// The published primary roles for this seed come from a primary palette of chroma 48 (the
// seed's own chroma, 47.9, rounded up), not the 36 this scheme uses; the palette itself is
// checked against them at that chroma.
TEST(TonalSpotScheme, PublishedPrimaryTonesAtTheirChroma) {
  TonalPalette primary{MakeTonalSpotPalettes(kPublishedSeed).primary.hue, 48};
  ExpectWithinOneStep(primary.Tone(80), 0xFFD0BCFF, "primary");
  ExpectWithinOneStep(primary.Tone(20), 0xFF381E72, "onPrimary");
  ExpectWithinOneStep(primary.Tone(30), 0xFF4F378B, "primaryContainer");
  ExpectWithinOneStep(primary.Tone(90), 0xFFEADDFF, "onPrimaryContainer");
}

TEST(TonalSpotScheme, PalettesFollowTheSeed) {
  TonalSpotPalettes p = MakeTonalSpotPalettes(Color{0xFFD92328});
  double seedHue = color::HctFromColor(Color{0xFFD92328}).hue;
  EXPECT_NEAR(p.primary.hue, seedHue, 1e-9);
  EXPECT_NEAR(p.tertiary.hue, seedHue + 60, 1e-9);
  EXPECT_EQ(p.error.hue, 25);
  EXPECT_EQ(p.primary.chroma, 36);
  EXPECT_EQ(p.secondary.chroma, 16);
  EXPECT_EQ(p.tertiary.chroma, 24);
  EXPECT_EQ(p.neutral.chroma, 6);
  EXPECT_EQ(p.neutralVariant.chroma, 8);
  EXPECT_EQ(p.error.chroma, 84);

  // The generated roles carry their palette's hue and the role's tone.
  ColorScheme s = MakeDarkScheme(p);
  // Tone 80 holds only chroma 29.9 at this hue; tone 30 holds the palette's 36.
  color::Hct primary = color::HctFromColor(s[ColorRole::kPrimary]);
  EXPECT_NEAR(primary.tone, 80, 0.5);
  EXPECT_NEAR(primary.chroma, 29.85, 1);
  EXPECT_NEAR(color::HctFromColor(s[ColorRole::kPrimaryContainer]).chroma, 36, 1);
  EXPECT_LT(HueDistance(primary.hue, seedHue), 1.5);
  color::Hct tertiary = color::HctFromColor(s[ColorRole::kTertiaryContainer]);
  EXPECT_NEAR(tertiary.tone, 30, 0.5);
  EXPECT_LT(HueDistance(tertiary.hue, seedHue + 60), 2);
  EXPECT_NEAR(color::HctFromColor(s[ColorRole::kSurfaceContainerHighest]).tone, 22, 0.5);
  EXPECT_NEAR(color::HctFromColor(s[ColorRole::kInversePrimary]).tone, 40, 0.5);
}

// Values this implementation gives for the app's seed, kept so that a change to the colour
// science shows up as a changed look.
TEST(TonalSpotScheme, AppSeedGoldens) {
  ColorScheme s = MakeTonalSpotDarkScheme(Color{0xFFD92328});
  EXPECT_EQ(s[ColorRole::kPrimary].argb, 0xFFFFB3ACu);
  EXPECT_EQ(s[ColorRole::kOnPrimary].argb, 0xFF561E1Au);
  EXPECT_EQ(s[ColorRole::kSecondaryContainer].argb, 0xFF5D3F3Cu);
  EXPECT_EQ(s[ColorRole::kOnSecondaryContainer].argb, 0xFFFFDAD6u);
  EXPECT_EQ(s[ColorRole::kSurface].argb, 0xFF1A1110u);
  EXPECT_EQ(s[ColorRole::kSurfaceContainer].argb, 0xFF271D1Cu);
  EXPECT_EQ(s[ColorRole::kSurfaceContainerHigh].argb, 0xFF322826u);
  EXPECT_EQ(s[ColorRole::kOnSurface].argb, 0xFFF1DEDCu);
  EXPECT_EQ(s[ColorRole::kOnSurfaceVariant].argb, 0xFFD8C2BFu);
  EXPECT_EQ(s[ColorRole::kOutline].argb, 0xFFA08C8Au);
  EXPECT_EQ(s[ColorRole::kInverseSurface].argb, 0xFFF1DEDCu);
  EXPECT_EQ(s[ColorRole::kInverseOnSurface].argb, 0xFF392E2Du);
}

// Seeds without a hue (greys, black, white) still give a complete, opaque scheme.
TEST(TonalSpotScheme, AchromaticSeeds) {
  for (uint32_t seed : {0xFF000000u, 0xFFFFFFFFu, 0xFF808080u, 0x00000000u}) {
    ColorScheme s = MakeTonalSpotDarkScheme(Color{seed});
    for (Color c : s.colors) EXPECT_EQ(c.a(), 255) << std::hex << seed;
    EXPECT_NEAR(color::HctFromColor(s[ColorRole::kOnSurface]).tone, 90, 0.5) << std::hex << seed;
    EXPECT_NEAR(color::HctFromColor(s[ColorRole::kPrimary]).tone, 80, 0.5) << std::hex << seed;
  }
}

}  // namespace
}  // namespace kv::ui
