#pragma once
// A tonal palette: one hue and chroma at every tone from black (0) to white (100).
#include "portable/raster/color.h"

namespace kv::ui {

struct TonalPalette {
  double hue = 0;     // degrees, any value
  double chroma = 0;  // >= 0; reduced per tone to what sRGB holds

  Color Tone(double tone) const;  // tone 0..100 (clamped)
};

}  // namespace kv::ui
