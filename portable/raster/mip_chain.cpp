#include "portable/raster/mip_chain.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kv {
namespace {

// Rounded per-channel mean of four premultiplied pixels.
uint32_t Mean4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t sum = ((a >> shift) & 255) + ((b >> shift) & 255) + ((c >> shift) & 255) + ((d >> shift) & 255);
    out |= ((sum + 2) >> 2) << shift;
  }
  return out;
}

PixelBuffer Halve(ConstPixelView src) {
  int w = (src.width + 1) / 2, h = (src.height + 1) / 2;
  PixelBuffer out(w, h);
  PixelView dst = out.view();
  for (int y = 0; y < h; ++y) {
    const uint32_t* r0 = src.Row(2 * y);
    const uint32_t* r1 = src.Row(std::min(2 * y + 1, src.height - 1));
    uint32_t* d = dst.Row(y);
    for (int x = 0; x < w; ++x) {
      int x0 = 2 * x, x1 = std::min(2 * x + 1, src.width - 1);
      d[x] = Mean4(r0[x0], r0[x1], r1[x0], r1[x1]);
    }
  }
  return out;
}

}  // namespace

std::vector<PixelBuffer> BuildMipChain(ConstPixelView source, int levels) {
  std::vector<PixelBuffer> chain;
  if (!source.pixels || source.width <= 0 || source.height <= 0) return chain;
  chain.reserve(static_cast<size_t>(std::clamp(levels, 0, 32)));
  ConstPixelView current = source;
  for (int i = 0; i < levels && (current.width > 1 || current.height > 1); ++i) {
    chain.push_back(Halve(current));
    current = std::as_const(chain.back()).view();
  }
  return chain;
}

int MipLevelFor(float scale) {
  if (!(scale > 0) || scale >= 0.5f) return 0;
  if (!std::isfinite(1 / scale)) return 30;
  // Level L is drawn at scale * 2^L; the deepest L with that still <= 1 leaves a shrink of
  // at most 2x for the bilinear step.
  return static_cast<int>(std::floor(std::log2(1 / scale)));
}

}  // namespace kv
