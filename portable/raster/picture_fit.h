#pragma once
// Where a picture lands inside its destination rect.
#include "portable/raster/draw_command.h"

namespace kv {

// The rect the whole picture occupies for `destination`, `fit` and `alignment` (each axis
// clamped to [-1, 1]; NaN counts as 0). For cover it overflows the destination on one axis
// and the caller clips it. Empty when the picture or the destination is empty.
Rect PlacePicture(Size picture, const Rect& destination, PictureFit fit, Alignment alignment);

}  // namespace kv
