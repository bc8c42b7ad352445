#pragma once
// The "tonal spot" scheme: calm palettes around the seed's hue, roles at dark-theme tones.
#include "portable/raster/color.h"
#include "toolkit/theme/color_scheme.h"
#include "toolkit/theme/tonal_palette.h"

namespace kv::ui {

struct TonalSpotPalettes {
  TonalPalette primary;
  TonalPalette secondary;
  TonalPalette tertiary;
  TonalPalette neutral;
  TonalPalette neutralVariant;
  TonalPalette error;
};

// The seed's alpha is ignored; a grey seed still gets its (arbitrary) CAM16 hue.
TonalSpotPalettes MakeTonalSpotPalettes(Color seed);

ColorScheme MakeDarkScheme(const TonalSpotPalettes& palettes);

inline ColorScheme MakeTonalSpotDarkScheme(Color seed) {
  return MakeDarkScheme(MakeTonalSpotPalettes(seed));
}

}  // namespace kv::ui
