#pragma once
// A colour part-way between two, for colours that ease from one theme's value to another's.
#include "portable/raster/color.h"

namespace kv::color {

// `from` at t = 0, `to` at t = 1 exactly (t is clamped to [0, 1]). The channels move as
// premultiplied values, so towards a transparent colour only the alpha fades: a colour
// fading in or out never passes through the transparent one's (meaningless) hue.
Color Mix(Color from, Color to, float t);

}  // namespace kv::color
