#pragma once
// Real glyph masks from a TrueType file, for the sample pictures only (the engine's text
// system provides the production GlyphSource).
#include <map>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

#include "bench/raster/home_frame.h"

namespace kv::bench {

class TrueTypeGlyphs : public GlyphSource {
 public:
  // False when the file cannot be read or is not a font.
  bool Load(const std::string& path);
  const GlyphMask* Mask(uint32_t glyph, float pixelSize) override;
  uint32_t GlyphFor(uint32_t codepoint) const;
  float Advance(uint32_t glyph, float pixelSize) const;

 private:
  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  std::map<std::pair<uint32_t, float>, GlyphMask> cache_;
};

TextRecorder TrueTypeTextRecorder(std::shared_ptr<TrueTypeGlyphs> font);

}  // namespace kv::bench
