#pragma once
// Sets paragraphs: UTF-8 text in one style, wrapped to a width at the line-break
// opportunities of the line-breaking algorithm, aligned to the start edge.
//
// Wrapping is greedy (each line takes as many words as fit). Spaces at the end of a line
// hang past the width and do not count. A word wider than the whole width is split
// between characters so that nothing is drawn past the width. Hard breaks (line feed,
// carriage return, CR LF, U+2028, U+0085) end a line; a paragraph ending in one has an
// empty last line.
//
// Vertical placement follows CSS: every line is `lineHeight` tall (the style's multiple of
// the em size, or the face's own height); the leading beyond the face's ascent + descent
// is split in half above and below, which puts the baseline at half-leading + ascent.
#include <limits>
#include <memory>
#include <string_view>

#include "portable/text/font_collection.h"
#include "portable/text/line_break_table.h"
#include "portable/text/text_layout.h"
#include "portable/text/text_style.h"

namespace kv::text {

inline constexpr float kUnboundedWidth = std::numeric_limits<float>::infinity();

class Typesetter {
 public:
  Typesetter(std::shared_ptr<const FontCollection> fonts, std::shared_ptr<const LineBreakTable> breaks)
      : fonts_(std::move(fonts)), breaks_(std::move(breaks)) {}

  // What the engine does at start-up: the line-break data file from the data directory
  // and the fonts from the bundle. Any failure is fatal to the engine and says why.
  static Result<Typesetter> Load(const Utf8Path& dataDirectory,
                                 const FontCollection::ReadBundleFile& readBundleFile);

  // `maxWidth` in logical pixels; kUnboundedWidth never wraps (negative or NaN: every
  // opportunity breaks).
  TextLayout Layout(std::string_view utf8, const TextStyle& style, float maxWidth = kUnboundedWidth) const;
  // The size Layout() would give, without placing glyphs.
  Size Measure(std::string_view utf8, const TextStyle& style, float maxWidth = kUnboundedWidth) const;

 private:
  TextLayout Set(std::string_view utf8, const TextStyle& style, float maxWidth, bool placeGlyphs) const;

  std::shared_ptr<const FontCollection> fonts_;
  std::shared_ptr<const LineBreakTable> breaks_;
};

}  // namespace kv::text
