#include "engine/text/font_face.h"

#include <stb/stb_truetype.h>

#include <limits>
#include <string>

#include "engine/text/font_structure.h"

namespace kv::text {

struct FontFace::Impl {
  std::vector<uint8_t> bytes;  // stbtt_fontinfo points into these
  stbtt_fontinfo info{};
  int unitsPerEm = 0;
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

Result<std::shared_ptr<const FontFace>> FontFace::FromBytes(std::vector<uint8_t> bytes) {
  // stb_truetype trusts every offset inside the file: the structure is checked first,
  // since a damaged installation's font would otherwise be read past its end.
  if (bytes.size() > size_t(std::numeric_limits<int>::max())) return MakeError("font: file too large");
  if (Status checked = CheckFontStructure(bytes); !checked) return MakeError("font: " + checked.error().message);
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  const unsigned char* data = impl->bytes.data();
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, data, offset)) {
    return MakeError("font: not a TrueType/OpenType font or missing required tables");
  }
  // The character map stb picked (the last Unicode one) must be a format it reads.
  const uint16_t mapFormat = static_cast<uint16_t>((data[impl->info.index_map] << 8) | data[impl->info.index_map + 1]);
  if (mapFormat != 0 && mapFormat != 4 && mapFormat != 6 && mapFormat != 12 && mapFormat != 13) {
    return MakeError("font: its Unicode character map has the unusable format " + std::to_string(mapFormat));
  }
  // The em size: 'head' unitsPerEm, which stb exposes through the em-to-pixels scale.
  const float unitScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
  if (!(unitScale > 0)) return MakeError("font: invalid units per em");

  int ascent = 0, descent = 0, lineGap = 0;
  // hhea metrics: what desktop text stacks use for a face's natural line height (for
  // Roboto 1900 + 500 units of 2048, about 1.17 em).
  stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &lineGap);
  auto face = std::shared_ptr<FontFace>(new FontFace(std::move(impl)));
  face->emScale_ = unitScale;
  face->metrics_ = {ascent * unitScale, -descent * unitScale, lineGap * unitScale};
  return std::shared_ptr<const FontFace>(std::move(face));
}

uint32_t FontFace::GlyphFor(char32_t cp) const {
  if (cp > 0x10FFFF) return 0;
  const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
  // A map may name glyphs the font lacks; stb reads their metrics without a check.
  return glyph > 0 && glyph < impl_->info.numGlyphs ? static_cast<uint32_t>(glyph) : 0;
}

float FontFace::Advance(uint32_t glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, static_cast<int>(glyph), &advance, &bearing);
  return advance * emScale_;
}

float FontFace::Kerning(uint32_t left, uint32_t right) const {
  return stbtt_GetGlyphKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)) * emScale_;
}

GlyphBounds FontFace::Bounds(uint32_t glyph) const {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!stbtt_GetGlyphBox(&impl_->info, static_cast<int>(glyph), &x0, &y0, &x1, &y1)) return {};
  return {x0 * emScale_, y0 * emScale_, x1 * emScale_, y1 * emScale_};
}

bool FontFace::IsEmpty(uint32_t glyph) const {
  return stbtt_IsGlyphEmpty(&impl_->info, static_cast<int>(glyph)) != 0;
}

bool FontFace::Rasterize(uint32_t glyph, float pixelSize, int& width, int& height, int& left, int& top,
                         std::vector<uint8_t>& coverage) const {
  if (!(pixelSize > 0) || pixelSize > 4096 || IsEmpty(glyph)) return false;
  const float scale = pixelSize * emScale_;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // y grows downwards here: y0 is the top row relative to the baseline.
  stbtt_GetGlyphBitmapBox(&impl_->info, static_cast<int>(glyph), scale, scale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return false;
  // No real glyph spans four em; a damaged outline's box could ask for gigabytes.
  const int64_t limit = static_cast<int64_t>(pixelSize) * 4 + 4;
  if (int64_t{x1} - x0 > limit || int64_t{y1} - y0 > limit) return false;
  width = x1 - x0;
  height = y1 - y0;
  left = x0;
  top = y0;
  coverage.assign(size_t(width) * size_t(height), 0);
  stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), width, height, width, scale, scale, static_cast<int>(glyph));
  return true;
}

}  // namespace kv::text
