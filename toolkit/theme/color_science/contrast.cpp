#include "toolkit/theme/color_science/contrast.h"

#include <algorithm>

#include "toolkit/theme/color_science/srgb.h"

namespace kv::color {

double RelativeLuminance(Color color) {
  // Linear light 0..100 per channel, weighted by the sRGB primaries' share of Y.
  const LinearRgb linear = LinearFromColor(color);
  return (0.2126 * linear.r + 0.7152 * linear.g + 0.0722 * linear.b) / 100.0;
}

double ContrastRatio(Color a, Color b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace kv::color
