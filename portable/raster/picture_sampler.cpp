/*
 * Bilinear sampling of a premultiplied picture, one target row at a time. A constructor works out
 * each target column's left source pixel and blend weight once, and the row calls reuse them,
 * finding just their two source rows anew. Weights run from 0 to 256, so a shift by 8 divides the
 * sum. One constructor maps through a placed rect, the other scales about a centre, and Rows must
 * use the mapping the columns were built with.
 */
#include "portable/raster/picture_sampler.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KV_RASTER_SSE2 1
#endif

#include "portable/raster/pixel_math.h"

namespace kv {
namespace {

// Source position -> (index, weight towards index + 1) with index + 1 <= last, so both
// neighbours are always inside; position `last` itself is index last - 1 at full weight.
// Needs last >= 1.
void Split(float u, int last, int& index, uint32_t& weight) {
  float limit = static_cast<float>(last);
  u = u > 0 ? (u < limit ? u : limit) : 0;  // also maps NaN to 0
  index = std::min(static_cast<int>(u), last - 1);
  // In 256ths, rounded: u = 2.25 gives index 2 and weight 64.
  weight = static_cast<uint32_t>((u - static_cast<float>(index)) * 256.0f + 0.5f);
}

// Split for a position worked out in double: the fraction is taken before the source's
// origin is subtracted, so it does not depend on where the source starts.
void SplitExact(double u, int origin, int last, int& index, uint32_t& weight) {
  if (!(u - origin > 0)) u = origin;  // also NaN
  const double whole = std::floor(u);
  // At or past the last pixel, the pair moves back one so that index + 1 exists, with all the
  // weight on the last pixel.
  if (whole - origin >= last) {
    index = last - 1, weight = 256;
    return;
  }
  index = static_cast<int>(whole) - origin;
  weight = static_cast<uint32_t>((u - whole) * 256.0 + 0.5);
}

// Source pixel coordinate (pixel centres at .5) whose centre device pixel p samples.
double AboutCentre(int p, double centre, double inverse) { return centre + (p + 0.5 - centre) * inverse - 0.5; }

// Four lanes for the left pixel's channels, then four for the right's, matching two pixels
// unpacked side by side in SampleRow.
void SetWeights(uint16_t (&weights)[8], uint32_t weight) {
  for (int k = 0; k < 4; ++k) {
    weights[k] = static_cast<uint16_t>(256 - weight);
    weights[k + 4] = static_cast<uint16_t>(weight);
  }
}

}  // namespace

// `left` and `top` give the device position of the source's first pixel; columns_[0] stands for
// device column x0.
PictureSampler::PictureSampler(ConstPixelView source, int left, int top, float scale, Point centre, int x0, int x1) {
  if (!source.pixels || source.width <= 0 || source.height <= 0 || source.stride < source.width) return;
  // x1 < x0 is refused because the negative count would become a huge size_t in the resize.
  if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(centre.x) || !std::isfinite(centre.y) || x1 < x0) return;
  source_ = source;
  inverse_ = 1.0 / scale;
  centreY_ = centre.y;
  sourceTop_ = top;
  columns_.resize(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    Column& c = columns_[static_cast<size_t>(x - x0)];
    c.left = 0, c.weight = 0;
    // A source one pixel wide has no right neighbour to split towards, so it keeps index 0 and
    // weight 0.
    if (source.width > 1) SplitExact(AboutCentre(x, centre.x, inverse_), left, source.width - 1, c.left, c.weight);
    SetWeights(c.weights, c.weight);
  }
  // Set last: the early returns above leave without reaching it.
  valid_ = true;
}

PictureSampler::PictureSampler(ConstPixelView source, const Rect& placed, int x0, int x1) {
  if (!source.pixels || source.width <= 0 || source.height <= 0 || source.stride < source.width) return;
  if (!(placed.width > 0 && placed.height > 0) || !std::isfinite(placed.x) || !std::isfinite(placed.y)) return;
  // Source pixels per target pixel. A 200-pixel source placed 100 wide gives 2, so the first
  // target pixel samples 0.5 * 2 - 0.5 = 0.5, midway between source pixels 0 and 1.
  float scaleX = source.width / placed.width;
  scaleY_ = source.height / placed.height;
  // A tiny placed side can make the division overflow to infinity, hence a second check.
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY_) || x1 < x0) return;
  source_ = source;
  top_ = placed.y;
  columns_.resize(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    Column& c = columns_[static_cast<size_t>(x - x0)];
    if (source.width == 1) {  // the only column is both neighbours
      c.left = 0, c.weight = 0;
    } else {
      Split((x + 0.5f - placed.x) * scaleX - 0.5f, source.width - 1, c.left, c.weight);
    }
    for (int k = 0; k < 4; ++k) {
      c.weights[k] = static_cast<uint16_t>(256 - c.weight);
      c.weights[k + 4] = static_cast<uint16_t>(c.weight);
    }
  }
  valid_ = true;
}

PictureSampler::RowPair PictureSampler::Rows(int y) const {
  // A single row serves as both neighbours; Split and SplitExact need at least two.
  if (source_.height == 1) return {source_.Row(0), source_.Row(0), 0};
  int row = 0;
  uint32_t weight = 0;
  // Tells the two mappings apart: inverse_ is assigned in the constructor taking a scale and
  // centre, not in the one taking a rect.
  if (inverse_ > 0) {
    SplitExact(AboutCentre(y, centreY_, inverse_), sourceTop_, source_.height - 1, row, weight);
    return {source_.Row(row), source_.Row(row + 1), weight};
  }
  Split((y + 0.5f - top_) * scaleY_ - 0.5f, source_.height - 1, row, weight);
  return {source_.Row(row), source_.Row(row + 1), weight};
}

void PictureSampler::SampleRowPortable(int y, uint32_t* out) const {
  RowPair rows = Rows(y);
  // With one column the right neighbour is the same pixel, so c.left + step stays inside the row.
  const int step = source_.width > 1 ? 1 : 0;
  const size_t n = columns_.size();
  for (size_t i = 0; i < n; ++i) {
    const Column& c = columns_[i];
    // Blends down each of the two columns first, then across between the results.
    uint64_t left = LerpSpread(Spread(rows.top[c.left]), Spread(rows.bottom[c.left]), rows.weight);
    uint64_t right = LerpSpread(Spread(rows.top[c.left + step]), Spread(rows.bottom[c.left + step]), rows.weight);
    out[i] = Gather(LerpSpread(left, right, c.weight));
  }
}

void PictureSampler::SampleRow(int y, uint32_t* out) const {
#if KV_RASTER_SSE2
  // The loads below read two pixels at once, which would run past a row of one. From two up,
  // c.left is at most width - 2, so they stay inside.
  if (source_.width < 2) return SampleRowPortable(y, out);
  RowPair rows = Rows(y);
  const __m128i zero = _mm_setzero_si128();
  const __m128i wy = _mm_set1_epi16(static_cast<short>(rows.weight));
  const __m128i iwy = _mm_set1_epi16(static_cast<short>(256 - rows.weight));
  const size_t n = columns_.size();
  for (size_t i = 0; i < n; ++i) {
    const Column& c = columns_[i];
    // Two neighbouring pixels of each row, one 16-bit lane per channel.
    __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows.top + c.left)), zero);
    __m128i bottom =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows.bottom + c.left)), zero);
    // Channels <= 255 and weights summing to 256 keep every sum below 65536.
    __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, iwy), _mm_mullo_epi16(bottom, wy)), 8);
    // The left pixel's lanes are multiplied by 256 - weight and the right's by weight.
    __m128i h = _mm_mullo_epi16(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.weights)));
    // Moving the upper four lanes down adds right to left channel by channel; the upper half of
    // the result is not used.
    h = _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
    // Narrows the lanes back to bytes; the low 32 bits are the finished pixel.
    out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(h, zero)));
  }
#else
  SampleRowPortable(y, out);
#endif
}

}  // namespace kv
