#include "portable/image/decode_size.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv::image {
namespace {

constexpr int64_t kSmallestStep = 64;
constexpr float kLargestSide = float(1 << 30);

int DrawnSide(float side) {
  if (!(side <= kLargestSide)) return DecodeBound::kUnbounded;  // also NaN
  return static_cast<int>(std::ceil(std::max(side, 0.0f)));
}

int CoarseSide(int side) {
  if (side == DecodeBound::kUnbounded) return side;
  const int64_t n = side;
  if (n <= kSmallestStep) return static_cast<int>(kSmallestStep);
  // p < n <= 2p with p a power of two; a quarter of p is the step.
  int64_t p = kSmallestStep;
  while (2 * p < n) p *= 2;
  const int64_t step = p / 4;
  const int64_t rounded = (n + step - 1) / step * step;
  return rounded >= DecodeBound::kUnbounded ? DecodeBound::kUnbounded : static_cast<int>(rounded);
}

}  // namespace

DecodeBound DrawnBound(float width, float height) { return {DrawnSide(width), DrawnSide(height)}; }

DecodeBound Coarsen(DecodeBound bound) { return {CoarseSide(bound.width), CoarseSide(bound.height)}; }

PictureSize DecodedSize(PictureSize native, DecodeBound bound) {
  if (native.Empty()) return native;
  const int64_t nw = native.width, nh = native.height;
  const int64_t bw = std::max(bound.width, 1), bh = std::max(bound.height, 1);
  // The axis needing the larger share of the native size decides: bw/nw >= bh/nh.
  int64_t w = 0, h = 0;
  if (bw * nh >= bh * nw) {
    if (bw >= nw) return native;
    w = bw;
    h = (nh * bw + nw - 1) / nw;
  } else {
    if (bh >= nh) return native;
    h = bh;
    w = (nw * bh + nh - 1) / nh;
  }
  if (2 * w > nw || 2 * h > nh) return native;
  return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace kv::image
