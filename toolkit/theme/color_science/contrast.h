#pragma once
// How far apart two colours stand for the eye: relative luminance and the contrast ratio
// between two colours, as the web's accessibility guidelines define them.
#include "portable/raster/color.h"

namespace kv::color {

// Relative luminance of an opaque colour, 0 (black) to 1 (white); alpha is ignored.
double RelativeLuminance(Color color);

// (lighter + 0.05) / (darker + 0.05): 1 for equal luminance up to 21 for black on white.
// Symmetric in its arguments.
double ContrastRatio(Color a, Color b);

}  // namespace kv::color
