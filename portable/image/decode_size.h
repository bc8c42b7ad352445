#pragma once
// How large a picture is decoded: no larger than where it is drawn needs, so a big picture
// shown small does not keep its full size in memory.
#include <climits>

namespace kv::image {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(PictureSize, PictureSize) = default;
};

// Physical pixels a decoded picture has to cover. A picture that covers this box on both
// axes is never enlarged, whatever the fit draws it with into the box. An axis left at
// kUnbounded asks for the native size; 0 or less counts as 1.
struct DecodeBound {
  static constexpr int kUnbounded = INT_MAX;
  int width = kUnbounded;
  int height = kUnbounded;
  friend constexpr bool operator==(DecodeBound, DecodeBound) = default;
};

// The bound for drawing into `width` x `height` physical pixels: each side rounded up to a
// whole pixel; a side that is not finite or beyond 2^30 is unbounded, one below 0 is 0.
DecodeBound DrawnBound(float width, float height);

// `bound` with each side rounded up to a quarter-octave step (at least 64; then 80, 96, 112,
// 128, 160, ..., 768, 896, 1024, 1280, ...), for decoding again when a picture has to grow:
// a window widened a little more then asks for no new decode, at the cost of at most a
// quarter more pixels per side. Unbounded sides stay unbounded.
DecodeBound Coarsen(DecodeBound bound);

// The size a picture of `native` size (sides >= 1) is decoded at for `bound`: the native
// shape shrunk uniformly until it just covers the bound (the tighter axis matches it
// exactly) when that halves it or more, and otherwise the native size itself. Drawing
// shrinks by less than half stay with the rasteriser's own filtering, which keeps them
// sharper than a second resampling would; below half it would build a halved copy anyway.
PictureSize DecodedSize(PictureSize native, DecodeBound bound);

}  // namespace kv::image
