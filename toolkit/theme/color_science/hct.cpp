#include "toolkit/theme/color_science/hct.h"

#include <cmath>

#include "toolkit/theme/color_science/cam16.h"
#include "toolkit/theme/color_science/srgb.h"

namespace kv::color {

Hct HctFromColor(Color color) {
  Xyz xyz = XyzFromLinear(LinearFromColor(color));
  Cam16 cam = Cam16FromXyz(xyz);
  return {cam.hue, cam.chroma, LstarFromY(xyz.y)};
}

double NormalizeHue(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double hue = std::fmod(degrees, 360.0);
  if (hue < 0) hue += 360.0;
  // fmod of a tiny negative number plus 360 rounds to 360 itself.
  return hue >= 360.0 ? 0.0 : hue;
}

}  // namespace kv::color
