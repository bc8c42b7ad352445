#include "portable/image/area_shrink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kv::image {
namespace {

// Output cell i of `to` covers source [i * from, (i + 1) * from) in units of 1/to source
// pixel; source pixel j covers [j * to, (j + 1) * to). The overlaps of cell i sum to `from`.
struct Span {
  int first = 0;
  std::vector<uint32_t> weights;
};

std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    const int64_t begin = int64_t{i} * from, end = begin + from;
    Span& span = spans[static_cast<size_t>(i)];
    span.first = static_cast<int>(begin / to);
    for (int64_t j = span.first; j * to < end; ++j) {
      const int64_t overlap = std::min(end, (j + 1) * to) - std::max(begin, j * to);
      span.weights.push_back(static_cast<uint32_t>(overlap));
    }
  }
  return spans;
}

}  // namespace

PixelBuffer ShrinkByArea(ConstPixelView source, int width, int height) {
  if (!source.pixels || source.width <= 0 || source.height <= 0) return {};
  width = std::clamp(width, 1, source.width);
  height = std::clamp(height, 1, source.height);
  const std::vector<Span> columns = Spans(source.width, width);
  const std::vector<Span> rows = Spans(source.height, height);
  // A pixel's weights total source.width * source.height; with 255 per channel the sums
  // stay far inside 64 bits.
  const uint64_t total = uint64_t(source.width) * uint64_t(source.height);

  PixelBuffer out(width, height);
  std::vector<uint64_t> column_sums(static_cast<size_t>(source.width) * 4);
  for (int y = 0; y < height; ++y) {
    const Span& row = rows[static_cast<size_t>(y)];
    std::fill(column_sums.begin(), column_sums.end(), 0);
    for (size_t k = 0; k < row.weights.size(); ++k) {
      const uint32_t* src = source.Row(row.first + static_cast<int>(k));
      const uint64_t w = row.weights[k];
      for (int x = 0; x < source.width; ++x) {
        for (int c = 0; c < 4; ++c) column_sums[size_t(x) * 4 + size_t(c)] += w * ((src[x] >> (8 * c)) & 255);
      }
    }
    uint32_t* dst = out.view().Row(y);
    for (int x = 0; x < width; ++x) {
      const Span& column = columns[static_cast<size_t>(x)];
      uint64_t sums[4] = {};
      for (size_t k = 0; k < column.weights.size(); ++k) {
        const uint64_t* at = &column_sums[(size_t(column.first) + k) * 4];
        for (int c = 0; c < 4; ++c) sums[c] += column.weights[k] * at[c];
      }
      uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) pixel |= static_cast<uint32_t>((sums[c] + total / 2) / total) << (8 * c);
      dst[x] = pixel;
    }
  }
  return out;
}

}  // namespace kv::image
