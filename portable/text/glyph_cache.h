#pragma once
// A face's glyph masks for the raster, cached by (glyph, size bucket, subpixel phase).
// Sizes are bucketed to a quarter of a physical pixel: the same text drawn at the same
// scale hits the cache, and a fractional scale like 1.25 does not make a new set of masks
// for every tiny float difference. Each glyph has up to kGlyphSubpixelPhases masks per
// size, one per horizontal pen phase.
//
// The masks of a size stay until the owner lets that size go: each size remembers the last
// round of drawing that asked for it (NextRound starts one), and ReleaseSizesUnusedThisRound
// drops the sizes the current round did not ask for. The embedding ends a round after each
// frame and, after the first frame at a new scale (drawn whole), lets go of the sizes it did
// not draw: the sizes of scales no longer shown. Without that, every scale a window ever
// had (a window dragged between monitors, DPI changes) would keep a table of glyph count x
// phases pointers and its masks per size and face for the process's life.
//
// Not thread-safe: the engine draws on its one UI thread.
#include <cstdint>
#include <deque>
#include <list>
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
  // Entries kept, glyphs without an outline included.
  size_t size() const { return entries_; }
  // The memory the kept sizes hold: their tables and their masks' pixels.
  size_t bytes() const { return bytes_; }

  // Ends the current round of drawing; the sizes asked for from here on are the next
  // round's.
  void NextRound() { ++round_; }
  // Lets go of the masks of every size the current round has not asked for. A mask handed
  // out before stays valid only while its size is kept: call this between frames, never
  // while a frame is being drawn.
  void ReleaseSizesUnusedThisRound();

  // Quarter-pixel bucket of a physical em size; 0 for sizes that draw nothing.
  static uint32_t SizeBucket(float pixelSize);

 private:
  // The masks of one size bucket, indexed by glyph x kGlyphSubpixelPhases + phase: a hit is
  // a short scan over the few sizes a face is drawn at and one index, no hashing.
  struct SizeTable {
    uint32_t bucket;
    uint64_t lastRound;
    std::vector<const GlyphMask*> masks;  // null: not made yet
    std::deque<GlyphMask> store;          // the masks themselves; a deque never moves them
    size_t entries = 0;
    size_t bytes = 0;
  };
  std::shared_ptr<const FontFace> face_;
  std::list<SizeTable> sizes_;  // a list: a table's masks stay put while others come and go
  uint64_t round_ = 0;
  size_t entries_ = 0;
  size_t bytes_ = 0;
};

}  // namespace kv::text
