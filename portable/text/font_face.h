#pragma once
// One TrueType/OpenType face read from font file bytes (the face owns them), through
// FreeType. Metrics are in em units (font units divided by units per em), so a caller
// multiplies by the em size it sets at: layout uses the font's own advances in logical
// pixels and stays the same at every scale.
//
// Not thread-safe (FreeType's face objects are not): the engine draws on its UI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "portable/core/result.h"
#include "portable/raster/glyph_source.h"

namespace kv::text {

struct VerticalMetrics {
  float ascent = 0;   // above the baseline, positive
  float descent = 0;  // below the baseline, positive
  float lineGap = 0;
  float Height() const { return ascent + descent + lineGap; }
};

enum class Hinting : uint8_t {
  kNone,   // outlines as drawn (icons: their own grid is the em square)
  kLight,  // vertical-only hinting at text sizes: baselines, x-height and cap height on
           // pixel rows; horizontal positions and advances stay the font's own
};

// Light hinting applies up to this em size in physical pixels; larger display text gains
// nothing from it and keeps its designed proportions.
inline constexpr float kMaxHintedPixelSize = 24;

// Stem darkening of hinted text: how many physical pixels its stems are widened across,
// from kMaxStemDarkening at kFullStemDarkeningSize px per em and below to none at
// kMaxHintedPixelSize. Small text blended with a gamma curve and no horizontal hinting
// spreads each stem over two grey pixels and looks lighter than the font; a fifth of a
// pixel more makes its stems as solid as hinted text's without moving any pen.
inline constexpr float kMaxStemDarkening = 0.2f;
inline constexpr float kFullStemDarkeningSize = 14;
constexpr float StemDarkening(float pixelSize) {
  if (!(pixelSize < kMaxHintedPixelSize)) return 0;  // NaN too
  if (pixelSize <= kFullStemDarkeningSize) return kMaxStemDarkening;
  return kMaxStemDarkening * (kMaxHintedPixelSize - pixelSize) / (kMaxHintedPixelSize - kFullStemDarkeningSize);
}

class FontFace {
 public:
  // Refuses bytes that are no scalable TrueType/OpenType font or lack what the engine
  // needs (a Unicode cmap, metrics), or fail the structural check (font_structure.h).
  static Result<std::shared_ptr<const FontFace>> FromBytes(std::vector<uint8_t> bytes,
                                                           Hinting hinting = Hinting::kLight);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Glyph of a code point through the face's cmap; 0 (the missing glyph) when absent.
  uint32_t GlyphFor(char32_t cp) const;
  float Advance(uint32_t glyph) const;
  // Pair adjustment between two glyphs (GPOS pair kerning, else the 'kern' table);
  // negative pulls them together.
  float Kerning(uint32_t left, uint32_t right) const;
  VerticalMetrics Metrics() const { return metrics_; }
  // The face's weight class (OS/2 usWeightClass; 400 when the table is missing).
  int WeightClass() const { return weightClass_; }
  // Glyph ids run from 0 to GlyphCount() - 1.
  uint32_t GlyphCount() const;
  // True for glyphs without an outline (spaces) and for ids the face does not have.
  bool IsEmpty(uint32_t glyph) const;

  // Anti-aliased coverage of `glyph` at `pixelSize` physical pixels per em, with the pen
  // `phase` / kGlyphSubpixelPhases of a pixel right of the mask's pixel grid. False for
  // glyphs without an outline and sizes outside (0, 2048].
  bool Rasterize(uint32_t glyph, float pixelSize, int phase, GlyphMask& mask) const;
  bool HintedAt(float pixelSize) const { return hinting_ == Hinting::kLight && pixelSize <= kMaxHintedPixelSize; }

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  VerticalMetrics metrics_;
  int weightClass_ = 400;
  Hinting hinting_ = Hinting::kLight;
};

}  // namespace kv::text
