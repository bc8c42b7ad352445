// The font loader against arbitrary bytes: a font is refused with a message, or accepted
// and then every query and glyph mask it gives stays inside its bytes. Seeded by
// scripts/fuzz with the bundled fonts and damaged copies of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/text/font_face.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::text;
  auto face = FontFace::FromBytes(std::vector<uint8_t>(data, data + size));
  if (!face) {
    if (face.error().message.empty()) std::abort();
    return 0;
  }
  const FontFace& font = **face;
  (void)font.Metrics();
  // The UI's alphabets and the private-use area the icons live in, and a few code
  // points taken from the input itself.
  std::vector<uint32_t> glyphs;
  for (const char32_t cp : {U'A', U'V', U'a', U'o', U'0', U'Ж', U'я', U'«', U'…', U'\uE5CD', U'\uE8B8', U'\U0001F600'}) {
    glyphs.push_back(font.GlyphFor(cp));
  }
  for (size_t i = 0; i + 2 < size && glyphs.size() < 24; i += size / 8 + 1) {
    glyphs.push_back(font.GlyphFor(char32_t((data[i] << 16 | data[i + 1] << 8 | data[i + 2]) % 0x110000)));
  }
  std::vector<uint8_t> mask;
  for (const uint32_t glyph : glyphs) {
    (void)font.Advance(glyph);
    (void)font.Bounds(glyph);
    (void)font.Kerning(glyph, glyphs.front());
    int width = 0, height = 0, left = 0, top = 0;
    for (const float pixels : {11.0f, 40.0f}) font.Rasterize(glyph, pixels, width, height, left, top, mask);
  }
  return 0;
}
