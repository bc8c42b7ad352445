/*
 * Lays text out into a single glyph run by way of stb_truetype and supplies the coverage masks
 * that run needs. Load has to succeed first, because the lookups, advances and masks all read
 * info_, which points into the bytes kept in data_. Recording uses only glyph numbers and
 * advances; a mask is made at its first request and then kept by glyph and size.
 */
#include "bench/raster/truetype_glyphs.h"

#include <fstream>
#include <iterator>

namespace kv::bench {

bool TrueTypeGlyphs::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !data_.empty() && stbtt_InitFont(&info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
}

const GlyphMask* TrueTypeGlyphs::Mask(uint32_t glyph, float pixelSize) {
  auto key = std::make_pair(glyph, pixelSize);
  // Width 0 marks a glyph without a bitmap, such as a space, so it is not tried again. Entries of
  // a std::map do not move, so pointers handed out earlier stay valid as the cache grows.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.width ? &it->second : nullptr;
  GlyphMask m;
  float scale = stbtt_ScaleForMappingEmToPixels(&info_, pixelSize);
  unsigned char* bitmap =
      stbtt_GetGlyphBitmap(&info_, scale, scale, static_cast<int>(glyph), &m.width, &m.height, &m.left, &m.top);
  if (bitmap) m.coverage.assign(bitmap, bitmap + m.width * m.height);
  stbtt_FreeBitmap(bitmap, nullptr);
  if (!bitmap) m.width = 0;
  GlyphMask& stored = cache_.emplace(key, std::move(m)).first->second;
  return stored.width ? &stored : nullptr;
}

uint32_t TrueTypeGlyphs::GlyphFor(uint32_t codepoint) const {
  return static_cast<uint32_t>(stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint)));
}

float TrueTypeGlyphs::Advance(uint32_t glyph, float pixelSize) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_, static_cast<int>(glyph), &advance, &bearing);
  return advance * stbtt_ScaleForMappingEmToPixels(&info_, pixelSize);
}

TextRecorder TrueTypeTextRecorder(std::shared_ptr<TrueTypeGlyphs> font) {
  return [font](DisplayList& list, std::string_view text, Point origin, float size, float lineHeight, Color color) {
    std::vector<GlyphPlacement> run;
    Point pen = origin;
    for (size_t i = 0; i < text.size();) {
      // UTF-8 to a code point; the sample texts are well formed.
      unsigned char c = static_cast<unsigned char>(text[i]);
      uint32_t cp = c;
      int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
      // For the bytes D0 9F, extra is 1, D0 & 1F leaves 10, and (10 << 6) | 1F gives U+041F.
      if (extra) cp = c & (0x3F >> extra);
      for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
      i += 1 + extra;
      if (cp == '\n') {
        // Size 12 with lineHeight 1.5 puts the next baseline 18 lower.
        pen = {origin.x, pen.y + size * lineHeight};
        continue;
      }
      uint32_t glyph = font->GlyphFor(cp);
      run.push_back({glyph, pen});
      pen.x += font->Advance(glyph, size);
    }
    list.DrawGlyphs(font, size, color, run);
  };
}

}  // namespace kv::bench
