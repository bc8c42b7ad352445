#pragma once
// Bilinear sampling of a picture stretched over a rect of physical pixels, a row at a time.
#include <cstdint>
#include <vector>

#include "portable/raster/geometry.h"
#include "portable/raster/pixel_buffer.h"

namespace kv {

class PictureSampler {
 public:
  // Samples at the centres of pixel columns [x0, x1) as if `source`'s whole extent
  // covered `placed`; beyond the source's edges its outermost pixels repeat. Invalid
  // (nothing to sample) when the source is empty or `placed` is not finite and positive.
  PictureSampler(ConstPixelView source, const Rect& placed, int x0, int x1);
  // Samples `source`, its top-left pixel at device pixel (left, top), scaled by `scale`
  // about device point `centre`: a pixel centre p samples centre + (p - centre) / scale.
  // Where each sample falls is worked out (in double) from p alone, so any part of a layer
  // samples as the whole layer would. Invalid for a scale that is not finite and positive.
  PictureSampler(ConstPixelView source, int left, int top, float scale, Point centre, int x0, int x1);

  bool valid() const { return valid_; }
  // Premultiplied pixels of row y, columns [x0, x1), into out[0 .. x1 - x0). Filters
  // between rows first, then between columns, truncating after each step; uses SSE2 where
  // the target has it.
  void SampleRow(int y, uint32_t* out) const;
  // The same in plain C++, bit for bit: what targets without SSE2 run, public so tests can
  // hold the two paths to each other.
  void SampleRowPortable(int y, uint32_t* out) const;

 private:
  struct Column {
    int left;                // source column at or before the sample; left + 1 is the other
    uint32_t weight;         // 0..256 towards left + 1
    uint16_t weights[8];     // 256 - weight four times, then weight four times
  };
  struct RowPair {
    const uint32_t* top;
    const uint32_t* bottom;
    uint32_t weight;  // 0..256 towards bottom
  };
  RowPair Rows(int y) const;

  ConstPixelView source_;
  float top_ = 0, scaleY_ = 0;
  // Rows about a centre (the second constructor): inverse_ is 1 / scale, 0 for placed rects.
  double centreY_ = 0, inverse_ = 0;
  int sourceTop_ = 0;
  std::vector<Column> columns_;
  bool valid_ = false;
};

}  // namespace kv
