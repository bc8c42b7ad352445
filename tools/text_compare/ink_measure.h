#pragma once
// Measures of how crisply dark text sits on a light background, from the green channel
// (ink = 255 - green; the strings are drawn black on white).
#include <vector>

#include "portable/raster/pixel_buffer.h"

namespace kv::tools {

// Pixels of a band with ink of at least 10 % ("inked") and of these the ones at 90 % or
// more ("solid"). Solid / inked is how much of the text is crisp rather than grey edge;
// the total ink (in solid pixels' worth) says how heavy it looks.
struct InkCount {
  int inked = 0;
  int solid = 0;
  double total = 0;
  double SolidFraction() const { return inked ? double(solid) / inked : 0; }
};

// Rows [top, bottom) of `pixels`, clamped to them.
InkCount CountInk(ConstPixelView pixels, int top, int bottom);

// Ink (0..255) of row `y` from column `left` up to `right`, cut to the run from the first
// to the last inked pixel: a stem's profile across.
std::vector<int> InkProfile(ConstPixelView pixels, int y, int left, int right);

}  // namespace kv::tools
