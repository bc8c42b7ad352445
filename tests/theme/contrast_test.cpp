// Contrast between colours, and the colours of focus rings and control outlines in the
// brand theme and in the system's contrast theme.
#include "toolkit/theme/color_science/contrast.h"

#include <gtest/gtest.h>

#include "toolkit/theme/color_science/mix.h"
#include "toolkit/theme/control_edges.h"
#include "toolkit/theme/theme.h"
#include "toolkit/theme/tonal_spot_scheme.h"

namespace kv::ui {
namespace {

constexpr Color kSeed{0xFFD92328};
constexpr Color kPage{0xFF111719};
constexpr Color kTicketCard{0xFFEEEEE7};

TEST(Contrast, RatiosOfKnownPairs) {
  const struct {
    uint32_t a, b;
    double ratio;
  } pairs[] = {
      {0xFF000000, 0xFFFFFFFF, 21.0},   // the largest there is
      {0xFF777777, 0xFFFFFFFF, 4.478},  // the classic grey just short of 4.5
      {0xFFFF0000, 0xFFFFFFFF, 3.998},
      {0xFF0000FF, 0xFF000000, 2.444},
      {0xFF808080, 0xFF808080, 1.0},
      {0x00FFFFFF, 0xFF000000, 21.0},  // alpha is not a colour's luminance
  };
  for (const auto& p : pairs) {
    EXPECT_NEAR(color::ContrastRatio(Color{p.a}, Color{p.b}), p.ratio, 0.001) << std::hex << p.a << " " << p.b;
    EXPECT_DOUBLE_EQ(color::ContrastRatio(Color{p.a}, Color{p.b}), color::ContrastRatio(Color{p.b}, Color{p.a}));
  }
}

TEST(Contrast, MixedColoursEndExactlyAndFadeTransparentEndsByAlphaOnly) {
  const struct {
    uint32_t from, to;
    float t;
    uint32_t mixed;
  } cases[] = {
      {0xFFD92328, 0xFF1AEBFF, 0.0f, 0xFFD92328},  // exact ends
      {0xFFD92328, 0xFF1AEBFF, 1.0f, 0xFF1AEBFF},
      {0xFFD92328, 0xFF1AEBFF, -2.0f, 0xFFD92328},  // clamped
      {0xFFD92328, 0xFF1AEBFF, 7.0f, 0xFF1AEBFF},
      {0xFF000000, 0xFFFFFFFF, 0.5f, 0xFF808080},
      {0x00000000, 0xFFFFFF00, 0.5f, 0x80FFFF00},  // fading in keeps its hue
      {0xFF1AEBFF, 0x00FF0000, 0.25f, 0xBF1AEBFF},  // fading out too
      {0x80FF0000, 0xFF0000FF, 0.5f, 0xC05500AA},   // weighted by each side's alpha
      {0x00123456, 0x00654321, 0.5f, 0x00000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(color::Mix(Color{c.from}, Color{c.to}, c.t).argb, c.mixed)
        << std::hex << c.from << " to " << c.to << " at " << c.t;
  }
}

// The ring has to stand out at least 3:1 wherever a focusable control sits: the dark page,
// the light ticket card, the dialog and the navigation bar (the old ring, the secondary
// role, stood 1.46:1 on the card).
TEST(Contrast, TheFocusRingStandsOutOnEverySurface) {
  const Theme theme = MakeDarkTheme(kSeed, kSeed, kPage);
  const Color ring = FocusRingColorsOf(theme).ring;
  EXPECT_EQ(ring, MakeTonalSpotPalettes(kSeed).secondary.Tone(50));
  const struct {
    const char* surface;
    Color color;
    double ratio;  // golden, to two decimals
  } surfaces[] = {
      {"page", kPage, 4.06},
      {"ticket card", kTicketCard, 3.83},
      {"dialog", theme[ColorRole::kSurfaceContainerHigh], 3.21},
      {"navigation bar", theme[ColorRole::kSurfaceContainer], 3.68},
      {"white", Color{0xFFFFFFFF}, 4.46},
  };
  for (const auto& s : surfaces) {
    const double ratio = color::ContrastRatio(ring, s.color);
    EXPECT_NEAR(ratio, s.ratio, 0.005) << s.surface;
    EXPECT_GE(ratio, 3.0) << s.surface;
  }
}

// Two system palettes: a dark one (light text on black) and a light one (dark text on white).
constexpr SystemContrast kDarkSystem{Color{0xFF000000}, Color{0xFFFFFFFF}, Color{0xFF1AEBFF},
                                     Color{0xFF000000}, Color{0xFF000000}, Color{0xFFFFFFFF}};
constexpr SystemContrast kLightSystem{Color{0xFFFFFFFF}, Color{0xFF000000}, Color{0xFF37006E},
                                      Color{0xFFFFFFFF}, Color{0xFFFFFFFF}, Color{0xFF000000}};

TEST(ControlEdges, BrandColoursWithoutTheContrastThemeSystemColoursWithIt) {
  Theme theme = MakeDarkTheme(kSeed, kSeed, kPage);
  EXPECT_EQ(FocusRingColorsOf(theme).ring, theme.components.focusRing.color);
  EXPECT_FALSE(FocusRingColorsOf(theme).inner);
  EXPECT_FALSE(ContrastOutlineOf(theme));

  const struct {
    const char* what;
    SystemContrast system;
    Color outline;  // the control colour that stands out on the (dark) page
  } cases[] = {
      {"dark system palette", kDarkSystem, Color{0xFFFFFFFF}},    // its text colour
      {"light system palette", kLightSystem, Color{0xFFFFFFFF}},  // its face colour
  };
  for (const auto& c : cases) {
    theme.systemContrast = c.system;
    EXPECT_EQ(FocusRingColorsOf(theme).ring, c.system.highlight) << c.what;
    EXPECT_EQ(FocusRingColorsOf(theme).inner, c.system.highlightText) << c.what;
    EXPECT_EQ(ContrastOutlineOf(theme), c.outline) << c.what;
  }
}

}  // namespace
}  // namespace kv::ui
