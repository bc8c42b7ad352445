#pragma once
// HCT: hue and chroma from CAM16 under the default viewing conditions, tone = CIE L*.
// Tone alone decides contrast between two colours, hue and chroma decide their colourfulness,
// which is what makes it the space tonal palettes are built in.
#include "portable/raster/color.h"

namespace kv::color {

struct Hct {
  double hue = 0;     // degrees, [0, 360)
  double chroma = 0;  // >= 0; sRGB reaches about 113 (pure red)
  double tone = 0;    // 0..100
};

Hct HctFromColor(Color color);  // alpha is ignored

// Normalises any angle in degrees into [0, 360); a non-finite angle gives 0.
double NormalizeHue(double degrees);

}  // namespace kv::color
