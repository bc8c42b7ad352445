/*
 * Pins what MakeDarkTheme assembles: a scheme generated from the seed with an optional primary
 * override, the page background, the type scale and the transition time. The remaining tests need
 * no theme and check role names, corner radius limits and default button paddings. Tests share
 * only the two constants below, so they can run in any order.
 */
#include "toolkit/theme/theme.h"

#include <gtest/gtest.h>

#include "toolkit/theme/shape.h"
#include "toolkit/theme/tonal_spot_scheme.h"

namespace kv::ui {
namespace {

constexpr Color kSeed{0xFFD92328};
constexpr Color kPage{0xFF111719};

TEST(Theme, DarkThemeOverridesOnlyPrimary) {
  // The seed doubles as the override, so primary must come back as the raw seed, not the lighter
  // tone generated from it.
  Theme theme = MakeDarkTheme(kSeed, kSeed, kPage);
  ColorScheme generated = MakeTonalSpotDarkScheme(kSeed);
  EXPECT_EQ(theme[ColorRole::kPrimary], kSeed);
  for (int i = 0; i < kColorRoleCount; ++i) {
    auto role = ColorRole(i);
    if (role == ColorRole::kPrimary) continue;
    EXPECT_EQ(theme[role], generated[role]) << ColorRoleName(role);
  }
  EXPECT_EQ(theme.pageBackground, kPage);
  EXPECT_EQ(theme.themeChangeDuration.count(), 200);

  // Without an override primary stays generated too, so the whole scheme compares equal.
  EXPECT_EQ(MakeDarkTheme(kSeed, std::nullopt, kPage).colors, generated);
}

TEST(Theme, TypeScaleRoles) {
  struct Row {
    TypeRole role;
    TextStyleSpec expected;
  };
  const Row rows[] = {
      {TypeRole::kHeadlineSmall, {24, 32, 400, 0}},   {TypeRole::kTitleLarge, {22, 28, 400, 0}},
      {TypeRole::kTitleMedium, {16, 24, 500, 0.15f}}, {TypeRole::kBodyLarge, {16, 24, 400, 0.5f}},
      {TypeRole::kBodyMedium, {14, 20, 400, 0.25f}},  {TypeRole::kBodySmall, {12, 16, 400, 0.4f}},
      {TypeRole::kLabelLarge, {14, 20, 500, 0.1f}},   {TypeRole::kLabelMedium, {12, 16, 500, 0.5f}},
  };
  Theme theme = MakeDarkTheme(kSeed, std::nullopt, kPage);
  EXPECT_EQ(theme.type.fontFamily, "Roboto");
  for (const Row& row : rows) {
    const TextStyleSpec& s = theme[row.role];
    EXPECT_EQ(s.size, row.expected.size);
    EXPECT_EQ(s.lineHeight, row.expected.lineHeight);
    EXPECT_EQ(s.weight, row.expected.weight);
    // Fractions such as 0.15f get a few units of rounding slack; the whole-number sizes must match
    // exactly.
    EXPECT_FLOAT_EQ(s.letterSpacing, row.expected.letterSpacing);
  }
}

TEST(Theme, RoleNames) {
  EXPECT_EQ(ColorRoleName(ColorRole::kPrimary), "primary");
  EXPECT_EQ(ColorRoleName(ColorRole::kOnSecondaryContainer), "onSecondaryContainer");
  EXPECT_EQ(ColorRoleName(ColorRole::kSurfaceContainerHighest), "surfaceContainerHighest");
  EXPECT_EQ(ColorRoleName(ColorRole::kShadow), "shadow");
  // A value that names no role must still give a usable string.
  EXPECT_EQ(ColorRoleName(ColorRole::kCount), "unknown");
}

TEST(Theme, CornerRadiusResolution) {
  EXPECT_EQ(ResolveCornerRadius(kFullyRounded, 120, 40), 20);  // a pill button
  EXPECT_EQ(ResolveCornerRadius(kFullyRounded, 64, 32), 16);   // the navigation indicator
  EXPECT_EQ(ResolveCornerRadius(28, 300, 200), 28);
  // The radius is capped at half the shorter side: 20 / 2 = 10, so 28 shrinks to 10.
  EXPECT_EQ(ResolveCornerRadius(28, 30, 20), 10);
  EXPECT_EQ(ResolveCornerRadius(4, 0, 0), 0);
}

TEST(Theme, TextButtonIsNarrowerThanTheOthers) {
  ComponentTokens t;
  EXPECT_EQ(t.textButton.horizontalPadding, 12);
  EXPECT_EQ(t.textButton.iconSidePadding, 12);
  EXPECT_EQ(t.filledButton.horizontalPadding, 24);
  EXPECT_EQ(t.filledButton.iconSidePadding, 16);
}

}  // namespace
}  // namespace kv::ui
