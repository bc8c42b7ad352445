/*
 * Looks glyph masks up by glyph, size bucket and phase, and rasterises each combination on its
 * first request only.
 */
#include "engine/text/glyph_cache.h"

#include <cmath>

namespace kv::text {

namespace {
constexpr float kBucketsPerPixel = 4;
constexpr float kMaxPixelSize = 2048;  // larger glyphs are not drawn; no UI text comes near
}  // namespace

uint32_t GlyphCache::SizeBucket(float pixelSize) {
  if (!(pixelSize > 0) || pixelSize > kMaxPixelSize) return 0;  // also rejects NaN
  // 13.3 pixels gives bucket 53, which Mask draws at 13.25; sizes below 0.125 round to bucket 0
  // and draw nothing.
  return static_cast<uint32_t>(std::lround(pixelSize * kBucketsPerPixel));
}

const GlyphMask* GlyphCache::Mask(uint32_t glyph, float pixelSize, int phase) {
  const uint32_t bucket = SizeBucket(pixelSize);
  if (bucket == 0 || phase < 0 || phase >= kGlyphSubpixelPhases) return nullptr;
  const uint64_t key = (uint64_t{glyph} << 32) | (uint64_t{bucket} * kGlyphSubpixelPhases + uint64_t(phase));
  if (auto it = masks_.find(key); it != masks_.end()) return it->second.get();

  auto mask = std::make_unique<GlyphMask>();
  if (!face_->Rasterize(glyph, bucket / kBucketsPerPixel, phase, *mask)) mask.reset();
  // The map owns masks through pointers, so growing it leaves those already handed out valid.
  return masks_.emplace(key, std::move(mask)).first->second.get();
}

}  // namespace kv::text
