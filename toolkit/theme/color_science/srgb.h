#pragma once
// sRGB encoding, linear light, CIE XYZ and CIE L*: the inputs of the appearance model.
// Linear RGB and XYZ use the scale the appearance model is written for: 0..100, where
// 100 is the display's white (Y = 100).
#include <cstdint>

#include "portable/raster/color.h"

namespace kv::color {

struct LinearRgb {
  double r = 0, g = 0, b = 0;  // each 0..100 inside the gamut; outside it may be anything
};

struct Xyz {
  double x = 0, y = 0, z = 0;  // y 0..100 for display colours
};

// D65 as tabulated by ASTM E308, scaled to Y = 100; the white of sRGB.
inline constexpr Xyz kWhiteD65{95.047, 100.0, 108.883};

// Transfer function of IEC 61966-2-1. Encoded and linear values are 0..1.
double DecodeSrgb(double encoded);
double EncodeSrgb(double linear);

// One 8-bit channel to linear light 0..100, and back (rounded, clamped to 0..255).
double LinearFromChannel(uint8_t channel);
uint8_t ChannelFromLinear(double linear);

LinearRgb LinearFromColor(Color color);   // alpha is ignored
Color ColorFromLinear(LinearRgb linear);  // opaque; out-of-range channels are clamped

Xyz XyzFromLinear(LinearRgb linear);
LinearRgb LinearFromXyz(Xyz xyz);

// CIE 1976 lightness. y is relative luminance 0..100; L* is 0..100.
double LstarFromY(double y);
double YFromLstar(double lstar);

}  // namespace kv::color
