#pragma once
// One TrueType face read from font file bytes (the face owns them). Metrics are in em
// units (font units divided by units per em), so a caller multiplies by the em size it
// sets at: layout uses unhinted logical-pixel values and stays the same at every scale.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/result.h"

namespace kv::text {

struct VerticalMetrics {
  float ascent = 0;   // above the baseline, positive
  float descent = 0;  // below the baseline, positive
  float lineGap = 0;
  float Height() const { return ascent + descent + lineGap; }
};

// Outline bounds of a glyph in em units, y up from the baseline.
struct GlyphBounds {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class FontFace {
 public:
  // Refuses bytes that are no TrueType font, lack what the engine needs (cmap, metrics)
  // or fail the structural check (font_structure.h).
  static Result<std::shared_ptr<const FontFace>> FromBytes(std::vector<uint8_t> bytes);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Glyph of a code point through the face's cmap; 0 (the missing glyph) when absent.
  uint32_t GlyphFor(char32_t cp) const;
  bool HasGlyph(char32_t cp) const { return GlyphFor(cp) != 0; }
  float Advance(uint32_t glyph) const;
  // Pair adjustment between two glyphs (kern table or GPOS pair kerning); negative
  // pulls them together.
  float Kerning(uint32_t left, uint32_t right) const;
  VerticalMetrics Metrics() const { return metrics_; }
  GlyphBounds Bounds(uint32_t glyph) const;
  bool IsEmpty(uint32_t glyph) const;

  // Anti-aliased coverage of `glyph` at `pixelSize` physical pixels per em; returns
  // false for glyphs without an outline, or with one too large to be real. left/top:
  // mask's top-left from the pen.
  bool Rasterize(uint32_t glyph, float pixelSize, int& width, int& height, int& left, int& top,
                 std::vector<uint8_t>& coverage) const;

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  VerticalMetrics metrics_;
  float emScale_ = 0;  // font units -> em
};

}  // namespace kv::text
