// Font loading against arbitrary bytes: FontFace (FreeType's parsing of the sfnt tables,
// cmap, metrics, outlines, the auto-hinter and the renderer, plus our own GPOS kerning
// reader) must refuse a malformed font with an error or handle it, never crash or read
// outside the bytes. The first byte picks hinting and the size, so both paths are run.
// scripts/fuzz seeds it with the bundled fonts and damaged copies of them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "portable/text/font_face.h"
#include "portable/text/pair_kerning.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::text;
  // The kerning reader on its own, with the input as a GPOS table.
  const PairKerning kerning(std::span<const uint8_t>(data, size));
  for (uint32_t left = 0; left < 8; ++left) (void)kerning.Adjustment(left, left * 7 + 1);

  if (size == 0) return 0;
  const uint8_t control = data[0];
  auto face = FontFace::FromBytes(std::vector<uint8_t>(data, data + size),
                                  (control & 1) ? Hinting::kLight : Hinting::kNone);
  // A refusal always says why.
  if (!face) {
    if (face.error().message.empty()) __builtin_trap();
    return 0;
  }
  const FontFace& f = *face.value();
  const float pixelSize = (control & 2) ? 14.0f : 37.5f;  // hinted and not
  uint32_t previous = 0;
  for (char32_t cp : std::u32string(U"AVaoЖ —«»\uE88A")) {
    const uint32_t glyph = f.GlyphFor(cp);
    (void)f.Advance(glyph);
    (void)f.Kerning(previous, glyph);
    previous = glyph;
    kv::GlyphMask mask;
    if (f.Rasterize(glyph, pixelSize, control >> 6, mask) &&
        mask.coverage.size() != size_t(mask.width) * size_t(mask.height)) {
      __builtin_trap();
    }
  }
  // Glyph ids the cmap does not hand out, up to and past the face's count.
  for (uint32_t glyph : {0u, 1u, 2u, 0xFFFFu, 0x10000u}) {
    kv::GlyphMask mask;
    (void)f.IsEmpty(glyph);
    (void)f.Rasterize(glyph, pixelSize, 1, mask);
  }
  return 0;
}
