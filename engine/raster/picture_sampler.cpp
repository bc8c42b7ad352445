/*
 * Resamples a placed picture with bilinear filtering, one output row per call. The constructor
 * does the horizontal work once, storing two source columns and a weight for each x in [x0, x1).
 * SampleRow finds the two source rows for its y and blends across, then down. valid_ is set only
 * once that column table is complete.
 */
#include "engine/raster/picture_sampler.h"

#include <algorithm>
#include <cmath>

#include "engine/raster/pixel_math.h"

namespace kv {
namespace {

// Source position -> (index, weight towards index + 1), clamped to [0, last].
void Split(float u, int last, int& index, uint32_t& weight) {
  float limit = static_cast<float>(last);
  u = u > 0 ? (u < limit ? u : limit) : 0;  // also maps NaN to 0
  index = static_cast<int>(u);
  // The weight runs 0..256, both ends included: u = 2.75 gives index 2 and weight 192.
  weight = static_cast<uint32_t>((u - static_cast<float>(index)) * 256.0f + 0.5f);
}

}  // namespace

PictureSampler::PictureSampler(ConstPixelView source, const Rect& placed, int x0, int x1) : source_(source) {
  if (!source.pixels || source.width <= 0 || source.height <= 0 || source.stride < source.width) return;
  if (!(placed.width > 0 && placed.height > 0) || !std::isfinite(placed.x) || !std::isfinite(placed.y)) return;
  float scaleX = source.width / placed.width;
  scaleY_ = source.height / placed.height;
  // A tiny placed size can overflow the scale to infinity, and x1 < x0 would wrap to a huge column
  // count.
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY_) || x1 < x0) return;
  top_ = placed.y;
  columns_.resize(static_cast<size_t>(x1 - x0));
  const int last = source.width - 1;
  for (int x = x0; x < x1; ++x) {
    Column& c = columns_[static_cast<size_t>(x - x0)];
    // Pixel centres are mapped, hence the two halves: 4 source pixels placed 8 wide at 0 put x = 3
    // at 1.25, so left 1, weight 64.
    Split((x + 0.5f - placed.x) * scaleX - 0.5f, last, c.left, c.weight);
    c.right = std::min(c.left + 1, last);
  }
  valid_ = true;
}

void PictureSampler::SampleRow(int y, uint32_t* out) const {
  int row = 0;
  uint32_t wy = 0;
  Split((y + 0.5f - top_) * scaleY_ - 0.5f, source_.height - 1, row, wy);
  const uint32_t* r0 = source_.Row(row);
  const uint32_t* r1 = source_.Row(std::min(row + 1, source_.height - 1));
  const size_t n = columns_.size();
  for (size_t i = 0; i < n; ++i) {
    const Column& c = columns_[i];
    uint64_t top = LerpSpread(Spread(r0[c.left]), Spread(r0[c.right]), c.weight);
    uint64_t bottom = LerpSpread(Spread(r1[c.left]), Spread(r1[c.right]), c.weight);
    out[i] = Gather(LerpSpread(top, bottom, wy));
  }
}

}  // namespace kv
