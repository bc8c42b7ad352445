/*
 * Derives a dark colour scheme from a seed in two steps: the seed becomes six palettes, then a
 * table gives each role a palette and a tone. The steps are separate so that a caller can also
 * take further tones from the same palettes.
 */
#include "toolkit/theme/tonal_spot_scheme.h"

#include "toolkit/theme/color_science/hct.h"

namespace kv::ui {

TonalSpotPalettes MakeTonalSpotPalettes(Color seed) {
  // Only the hue is kept, so a vivid and a dull seed of equal hue give the same palettes. The
  // error palette does not depend on the seed.
  double hue = color::HctFromColor(seed).hue;
  return {
      .primary = {hue, 36},
      .secondary = {hue, 16},
      .tertiary = {color::NormalizeHue(hue + 60), 24},
      .neutral = {hue, 6},
      .neutralVariant = {hue, 8},
      .error = {25, 84},
  };
}

ColorScheme MakeDarkScheme(const TonalSpotPalettes& p) {
  struct Entry {
    ColorRole role;
    const TonalPalette* palette;
    double tone;
  };
  // Content roles sit at least 60 tones from their container, such as 80 with 20 or 30 with 90, so
  // moving one tone means checking its partner.
  const Entry entries[] = {
      {ColorRole::kPrimary, &p.primary, 80},
      {ColorRole::kOnPrimary, &p.primary, 20},
      {ColorRole::kPrimaryContainer, &p.primary, 30},
      {ColorRole::kOnPrimaryContainer, &p.primary, 90},
      {ColorRole::kSecondary, &p.secondary, 80},
      {ColorRole::kOnSecondary, &p.secondary, 20},
      {ColorRole::kSecondaryContainer, &p.secondary, 30},
      {ColorRole::kOnSecondaryContainer, &p.secondary, 90},
      {ColorRole::kTertiary, &p.tertiary, 80},
      {ColorRole::kOnTertiary, &p.tertiary, 20},
      {ColorRole::kTertiaryContainer, &p.tertiary, 30},
      {ColorRole::kOnTertiaryContainer, &p.tertiary, 90},
      {ColorRole::kError, &p.error, 80},
      {ColorRole::kOnError, &p.error, 20},
      {ColorRole::kErrorContainer, &p.error, 30},
      {ColorRole::kOnErrorContainer, &p.error, 90},
      {ColorRole::kSurface, &p.neutral, 6},
      {ColorRole::kOnSurface, &p.neutral, 90},
      {ColorRole::kSurfaceVariant, &p.neutralVariant, 30},
      {ColorRole::kOnSurfaceVariant, &p.neutralVariant, 80},
      {ColorRole::kSurfaceContainerLowest, &p.neutral, 4},
      {ColorRole::kSurfaceContainerLow, &p.neutral, 10},
      {ColorRole::kSurfaceContainer, &p.neutral, 12},
      {ColorRole::kSurfaceContainerHigh, &p.neutral, 17},
      {ColorRole::kSurfaceContainerHighest, &p.neutral, 22},
      {ColorRole::kSurfaceBright, &p.neutral, 24},
      {ColorRole::kSurfaceDim, &p.neutral, 6},
      {ColorRole::kOutline, &p.neutralVariant, 60},
      {ColorRole::kOutlineVariant, &p.neutralVariant, 30},
      {ColorRole::kInverseSurface, &p.neutral, 90},
      {ColorRole::kInverseOnSurface, &p.neutral, 20},
      {ColorRole::kInversePrimary, &p.primary, 40},
  };
  // The 32 rows and the two roles set below make up the count; a role added to the enum stops the
  // build here until it gets a colour.
  static_assert(std::size(entries) + 2 == size_t(kColorRoleCount),
                "every role but scrim and shadow comes from a palette");

  ColorScheme scheme;
  for (const Entry& e : entries) scheme[e.role] = e.palette->Tone(e.tone);
  scheme[ColorRole::kScrim] = Color{0xFF000000};
  scheme[ColorRole::kShadow] = Color{0xFF000000};
  return scheme;
}

}  // namespace kv::ui
