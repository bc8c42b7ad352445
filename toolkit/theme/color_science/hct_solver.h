#pragma once
// Finding the sRGB colour of a requested hue, chroma and tone.
#include "portable/raster/color.h"

namespace kv::color {

// The opaque sRGB colour with the given hue and tone and the chroma closest to the request:
// the requested chroma when sRGB holds it at that tone, otherwise the largest chroma sRGB
// holds there. The tone is kept exactly (up to 8-bit rounding of the result).
// hue: any degrees (not finite counts as 0); chroma: >= 0 (negative or NaN counts as 0,
// anything beyond sRGB as the most there is); tone: 0..100 (clamped, NaN counts as 0).
Color ColorFromHct(double hue, double chroma, double tone);

}  // namespace kv::color
