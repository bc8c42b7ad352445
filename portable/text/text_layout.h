#pragma once
// A laid-out paragraph: lines of positioned glyphs in logical pixels, measured with
// unhinted advances so the same layout serves every scale. The glyphs are drawn from
// `source` at em size `size`; the raster rasterises them at size x scale.
#include <cstdint>
#include <memory>
#include <vector>

#include "portable/raster/color.h"
#include "portable/raster/geometry.h"
#include "portable/raster/glyph_source.h"

namespace kv::text {

struct PlacedGlyph {
  uint32_t glyph = 0;
  Point baseline;  // pen position on the baseline, from the paragraph's top-left
};

struct TextLine {
  float top = 0;       // from the paragraph's top
  float baseline = 0;  // from the paragraph's top
  float width = 0;     // advance of the line without its trailing spaces
  uint32_t firstGlyph = 0, glyphCount = 0;  // into TextLayout::glyphs
  // Bytes of the UTF-8 source on this line, its trailing spaces and hard break included.
  uint32_t textBegin = 0, textEnd = 0;
};

struct TextLayout {
  std::shared_ptr<GlyphSource> source;
  float size = 0;
  Color color;
  float lineHeight = 0;
  std::vector<PlacedGlyph> glyphs;  // glyphs with an outline only (no spaces)
  std::vector<TextLine> lines;      // at least one, even for empty text
  float width = 0;                  // the longest line
  float height = 0;                 // lines x line height
  Size Extent() const { return {width, height}; }
};

}  // namespace kv::text
