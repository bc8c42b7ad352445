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
#include <deque>
#include <memory>
#include <vector>

#include "portable/raster/glyph_source.h"
#include "portable/text/font_face.h"

namespace kv::text {

class GlyphCache final : public GlyphSource {
 public:
  explicit GlyphCache(std::shared_ptr<const FontFace> face) : face_(std::move(face)) {}

  const GlyphMask* Mask(uint32_t glyph, float pixelSize, int phase) override;

  const FontFace& face() const { return *face_; }
  // Entries made so far, glyphs without an outline included.
  size_t size() const { return entries_; }

  // Quarter-pixel bucket of a physical em size; 0 for sizes that draw nothing.
  static uint32_t SizeBucket(float pixelSize);

 private:
  // The masks of one size bucket, indexed by glyph x kGlyphSubpixelPhases + phase: a hit is
  // a short scan over the few sizes a face is drawn at and one index, no hashing.
  struct SizeTable {
    uint32_t bucket;
    std::vector<const GlyphMask*> masks;  // null: not made yet
  };
  std::shared_ptr<const FontFace> face_;
  std::vector<SizeTable> sizes_;
  std::deque<GlyphMask> store_;  // the masks themselves; a deque never moves them
  size_t entries_ = 0;
};

}  // namespace kv::text
