#pragma once
// Halved copies of a picture for drawing it much smaller than it is: bilinear filtering
// alone reads only 2x2 source pixels per target pixel, so shrinking by more than 2x would
// skip source pixels and alias.
#include <vector>

#include "portable/raster/pixel_buffer.h"

namespace kv {

// Level 1 is `source` halved (each side rounded up, odd edges averaged with themselves),
// level 2 is level 1 halved, and so on; `levels` copies at most, fewer when a side reaches
// one pixel. Each pixel is the rounded mean of a 2x2 premultiplied box.
std::vector<PixelBuffer> BuildMipChain(ConstPixelView source, int levels);

// The level to sample for drawing at `scale` (destination size / source size, the smaller
// of the two axes): the deepest level that is still at least half the drawn size, so the
// bilinear step never shrinks by more than 2x. 0 means the source itself.
int MipLevelFor(float scale);

}  // namespace kv
