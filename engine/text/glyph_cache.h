#pragma once
// A face's glyph masks for the raster, cached by (glyph, size bucket, subpixel phase).
// Sizes are bucketed to a quarter of a physical pixel: the same text drawn at the same
// scale hits the cache, and a fractional scale like 1.25 does not make a new set of masks
// for every tiny float difference. Each glyph has up to kGlyphSubpixelPhases masks per
// size, one per horizontal pen phase. Masks are kept for the cache's lifetime (the
// GlyphSource contract hands out stable pointers); the UI draws a few fonts at a few
// sizes, so this stays small.
//
// Not thread-safe: the engine draws on its one UI thread.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/raster/glyph_source.h"
#include "engine/text/font_face.h"

namespace kv::text {

class GlyphCache final : public GlyphSource {
 public:
  explicit GlyphCache(std::shared_ptr<const FontFace> face) : face_(std::move(face)) {}

  const GlyphMask* Mask(uint32_t glyph, float pixelSize, int phase) override;

  const FontFace& face() const { return *face_; }
  size_t size() const { return masks_.size(); }

  // Quarter-pixel bucket of a physical em size; 0 for sizes that draw nothing.
  static uint32_t SizeBucket(float pixelSize);

 private:
  std::shared_ptr<const FontFace> face_;
  // Key: glyph id in the high 32 bits, then size bucket and phase. A null entry records a
  // glyph without outline, so it is not rasterised again.
  std::unordered_map<uint64_t, std::unique_ptr<GlyphMask>> masks_;
};

}  // namespace kv::text
