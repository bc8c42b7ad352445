#include "portable/raster/blend_span.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KV_RASTER_SSE2 1
#endif

#include "portable/raster/pixel_math.h"

namespace kv {

#if KV_RASTER_SSE2
namespace {

// Mul255 per 16-bit lane: t = x * a + 128, (t + (t >> 8)) >> 8; x, a in 0..255.
inline __m128i Mul255Lanes(__m128i x, __m128i a) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels' source-over in 16-bit lanes: `color` (both pixels' lanes) scaled by their
// coverage lanes, over `d`.
inline __m128i OverLanes(__m128i d, __m128i color, __m128i cover) {
  const __m128i s = Mul255Lanes(color, cover);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  return _mm_add_epi16(s, Mul255Lanes(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
}

}  // namespace
#endif

void SourceOverSolid(uint32_t* dst, int n, uint32_t color) {
  const uint32_t alpha = color >> 24;
  if (alpha == 255) {
    std::fill(dst, dst + std::max(n, 0), color);
    return;
  }
  if (color == 0) return;
  int i = 0;
#if KV_RASTER_SSE2
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - alpha));
  const __m128i half = _mm_set1_epi16(128);
  const __m128i src = _mm_set1_epi32(static_cast<int>(color));
  // Mul255 per 16-bit lane: t = x * a + 128, (t + (t >> 8)) >> 8; t stays below 65536.
  auto scale = [&](__m128i x) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, keep), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i scaled = _mm_packus_epi16(scale(_mm_unpacklo_epi8(d, zero)), scale(_mm_unpackhi_epi8(d, zero)));
    // A valid premultiplied source never carries out of a byte here.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(scaled, src));
  }
#endif
  for (; i < n; ++i) dst[i] = SourceOver(dst[i], color);
}

void SourceOverCurvedCoverage(uint32_t* dst, const uint8_t* coverage, const uint8_t* curve, int n, uint32_t color) {
  if (color == 0) return;
  const bool opaque = (color >> 24) == 255;
  int i = 0;
#if KV_RASTER_SSE2
  const __m128i zero = _mm_setzero_si128();
  const __m128i colorLanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
  for (; i + 4 <= n; i += 4) {
    const uint32_t c0 = curve[coverage[i]], c1 = curve[coverage[i + 1]], c2 = curve[coverage[i + 2]],
                   c3 = curve[coverage[i + 3]];
    const uint32_t four = c0 | c1 << 8 | c2 << 16 | c3 << 24;
    if (four == 0) continue;
    if (four == 0xFFFFFFFFu && opaque) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_set1_epi32(static_cast<int>(color)));
      continue;
    }
    // Each pixel's coverage in all four of its channel lanes.
    const __m128i lo = _mm_set_epi16(short(c1), short(c1), short(c1), short(c1), short(c0), short(c0), short(c0), short(c0));
    const __m128i hi = _mm_set_epi16(short(c3), short(c3), short(c3), short(c3), short(c2), short(c2), short(c2), short(c2));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i out = _mm_packus_epi16(OverLanes(_mm_unpacklo_epi8(d, zero), colorLanes, lo),
                                         OverLanes(_mm_unpackhi_epi8(d, zero), colorLanes, hi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
#endif
  for (; i < n; ++i) {
    const uint32_t c = curve[coverage[i]];
    if (c == 0) continue;
    dst[i] = c == 255 && opaque ? color : SourceOver(dst[i], ScalePixel(color, c));
  }
}

void SourceOverScaled(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha) {
  int i = 0;
#if KV_RASTER_SSE2
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i opacity = _mm_set1_epi16(static_cast<short>(alpha));
  // Mul255 per 16-bit lane, as in SourceOverSolid.
  auto mul = [&](__m128i x, __m128i a) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  // Two pixels in 16-bit lanes: the source scaled, then the destination under it.
  auto over = [&](__m128i d, __m128i s) {
    s = mul(s, opacity);
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_add_epi16(s, mul(d, _mm_sub_epi16(full, a)));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Most of a layer is usually empty, and an empty pixel leaves the destination as it is.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = over(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
    const __m128i hi = over(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) {
    if (src[i] != 0) dst[i] = SourceOver(dst[i], ScalePixel(src[i], alpha));
  }
}

}  // namespace kv
