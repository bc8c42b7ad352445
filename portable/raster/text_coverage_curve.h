#pragma once
// How much of a glyph's exact coverage to paint, by the text's colour.
//
// Blending coverage straight into gamma-encoded pixels makes light text on a dark
// background look thinner than the font was drawn, and dark text on a light one heavier:
// a half-covered pixel gets half the encoded value, which is far less than half the light.
// The curve corrects part of that (a gamma of kTextGamma, not the display's full 2.2, which
// would overshoot into blotchy edges): light text gets coverage^(1/g), dark text
// 1 - (1 - coverage)^(1/g), and colours between a mix of the two by their perceived
// lightness (CIE L*, in steps of 1/16).
// Then a contrast step (a smoothstep mixed in by kTextContrast) pushes nearly covered
// pixels to solid and faint ones toward empty, for the crispness of hinted text without
// moving any edge. 0 and 255 always map to themselves, so solid pixels and empty ones stay
// as they are.
#include <array>
#include <cstdint>

#include "portable/raster/color.h"

namespace kv {

inline constexpr float kTextGamma = 1.45f;
// 0 (none) .. 1 (the full smoothstep, the most that keeps the curve rising everywhere).
inline constexpr float kTextContrast = 1.0f;

using CoverageCurve = std::array<uint8_t, 256>;

// The curve for text in `color` (alpha is ignored: it scales the result afterwards). The
// returned table lives for the program's life.
const CoverageCurve& TextCoverageCurve(Color color);

}  // namespace kv
