#pragma once
// A picture made smaller by area averaging: each new pixel is the mean of the source area
// it covers, source pixels cut by its edges weighted by the part inside. Premultiplied
// pixels average without transparent pixels' hidden colour bleeding into their neighbours.
#include "portable/raster/pixel_buffer.h"

namespace kv::image {

// `source` (premultiplied, sides >= 1) at `width` x `height`, each in 1..the source's side
// (clamped into that range). Rounds each channel to nearest, exactly: the weights are
// whole fractions, summed in 64-bit integers.
PixelBuffer ShrinkByArea(ConstPixelView source, int width, int height);

}  // namespace kv::image
