/*
 * Reads a font file into a glyph cache and records text with it. The recorder holds a share of the
 * cache, decodes the UTF-8 string in one pass, and hands the whole text, line breaks included, to
 * the display list as a single run of positioned glyphs.
 */
#include "bench/raster/font_glyphs.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace kv::bench {

std::shared_ptr<text::GlyphCache> LoadFontGlyphs(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  auto face = text::FontFace::FromBytes(std::move(bytes));
  if (!face) return nullptr;
  return std::make_shared<text::GlyphCache>(std::move(face).value());
}

TextRecorder FontTextRecorder(std::shared_ptr<text::GlyphCache> font) {
  return [font](DisplayList& list, std::string_view text, Point origin, float size, float lineHeight, Color color) {
    std::vector<GlyphPlacement> run;
    Point pen = origin;
    for (size_t i = 0; i < text.size();) {
      // UTF-8 to a code point; the sample texts are well formed.
      unsigned char c = static_cast<unsigned char>(text[i]);
      uint32_t cp = c;
      int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
      // The lead byte keeps its low bits and each following byte adds six: К is D0 9A, giving
      // 0x10, then 0x10 << 6 | 0x1A = 0x41A.
      if (extra) cp = c & (0x3F >> extra);
      for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
      i += 1 + extra;
      if (cp == '\n') {
        pen = {origin.x, pen.y + size * lineHeight};
        continue;
      }
      uint32_t glyph = font->face().GlyphFor(cp);
      run.push_back({glyph, pen});
      // The advance is per unit of font size, hence the product.
      pen.x += font->face().Advance(glyph) * size;
    }
    list.DrawGlyphs(font, size, color, run);
  };
}

}  // namespace kv::bench
