/*
 * Finds the table of the requested size bucket, making it on first use, and fills its slots one by
 * one as glyphs are asked for. A slot is null, the shared no-outline marker, or a pointer into
 * that table's store. The cache-wide totals grow with each table and are reduced when a size is
 * dropped.
 */
#include "portable/text/glyph_cache.h"

#include <cmath>

namespace kv::text {

namespace {
constexpr float kBucketsPerPixel = 4;
constexpr float kMaxPixelSize = 2048;  // larger glyphs are not drawn; no UI text comes near
}  // namespace

uint32_t GlyphCache::SizeBucket(float pixelSize) {
  // Sizes below 0.125 round to bucket 0 too: 0.1 * 4 = 0.4.
  if (!(pixelSize > 0) || pixelSize > kMaxPixelSize) return 0;  // also rejects NaN
  return static_cast<uint32_t>(std::lround(pixelSize * kBucketsPerPixel));
}

const GlyphMask* GlyphCache::Mask(uint32_t glyph, float pixelSize, int phase) {
  // Marks a glyph found to have no outline, so it is not rasterised again.
  static const GlyphMask kNoOutline;
  const uint32_t bucket = SizeBucket(pixelSize);
  if (bucket == 0 || phase < 0 || phase >= kGlyphSubpixelPhases || glyph >= face_->GlyphCount()) return nullptr;
  SizeTable* table = nullptr;
  for (SizeTable& t : sizes_) {
    if (t.bucket == bucket) {
      table = &t;
      break;
    }
  }
  if (!table) {
    const size_t slots = size_t(face_->GlyphCount()) * kGlyphSubpixelPhases;
    table = &sizes_.emplace_back(SizeTable{bucket, round_, std::vector<const GlyphMask*>(slots), {}, 0,
                                           slots * sizeof(const GlyphMask*)});
    bytes_ += table->bytes;
  }
  table->lastRound = round_;
  const GlyphMask*& slot = table->masks[size_t(glyph) * kGlyphSubpixelPhases + size_t(phase)];
  if (!slot) {
    GlyphMask mask;
    // Draws at the bucket's size, not the caller's, so the mask is the same whichever size came
    // first: 13.1 gives bucket 52, drawn at 13.0.
    if (face_->Rasterize(glyph, bucket / kBucketsPerPixel, phase, mask)) {
      // Measured before the move below, which may empty `coverage`.
      const size_t maskBytes = sizeof(GlyphMask) + mask.coverage.size();
      slot = &table->store.emplace_back(std::move(mask));
      table->bytes += maskBytes;
      bytes_ += maskBytes;
    } else {
      slot = &kNoOutline;
    }
    ++table->entries;
    ++entries_;
  }
  return slot == &kNoOutline ? nullptr : slot;
}

void GlyphCache::ReleaseSizesUnusedThisRound() {
  // Totals are adjusted while the table's own counts still exist.
  std::erase_if(sizes_, [this](const SizeTable& t) {
    if (t.lastRound == round_) return false;
    entries_ -= t.entries;
    bytes_ -= t.bytes;
    return true;
  });
}

}  // namespace kv::text
