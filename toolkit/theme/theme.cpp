/*
 * Builds a dark theme from one seed colour, starting from the token defaults and replacing only
 * what depends on the arguments.
 */
#include "toolkit/theme/theme.h"

#include "toolkit/theme/tonal_spot_scheme.h"

namespace kv::ui {

Theme MakeDarkTheme(Color seed, std::optional<Color> primaryOverride, Color pageBackground) {
  Theme theme;
  const TonalSpotPalettes palettes = MakeTonalSpotPalettes(seed);
  theme.colors = MakeDarkScheme(palettes);
  theme.components.focusRing.color = palettes.secondary.Tone(theme.components.focusRing.tone);
  // Has to follow the scheme's assignment, which would overwrite it.
  if (primaryOverride) theme.colors[ColorRole::kPrimary] = *primaryOverride;
  theme.pageBackground = pageBackground;
  return theme;
}

}  // namespace kv::ui
