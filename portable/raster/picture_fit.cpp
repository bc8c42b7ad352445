/*
 * Scales a picture to its destination by the fit, then shares out the spare or overflowing length
 * on each axis by the alignment.
 */
#include "portable/raster/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

float ClampAlignment(float a) { return std::isnan(a) ? 0.0f : std::clamp(a, -1.0f, 1.0f); }

}  // namespace

Rect PlacePicture(Size picture, const Rect& destination, PictureFit fit, Alignment alignment) {
  // Written as a negation so that NaN sizes are refused too.
  if (!(picture.width > 0 && picture.height > 0 && destination.width > 0 && destination.height > 0)) return {};
  float sx = destination.width / picture.width;
  float sy = destination.height / picture.height;
  switch (fit) {
    case PictureFit::kCover:
      sx = sy = std::max(sx, sy);
      break;
    case PictureFit::kContain:
      sx = sy = std::min(sx, sy);
      break;
    case PictureFit::kFill:
      break;
  }
  float w = picture.width * sx, h = picture.height * sy;
  // The point at the alignment of the picture meets the same point of the destination.
  float fx = (ClampAlignment(alignment.x) + 1) / 2;
  float fy = (ClampAlignment(alignment.y) + 1) / 2;
  // A 200 x 100 picture covering 100 x 100 keeps scale 1; centred, x moves by (100 - 200) * 0.5 =
  // -50. Contained, it is 100 x 50, moved down 25.
  return {destination.x + (destination.width - w) * fx, destination.y + (destination.height - h) * fy, w, h};
}

}  // namespace kv
