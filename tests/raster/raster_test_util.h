#pragma once
// Helpers shared by the raster tests: a glyph source of plain coverage blocks, and pixel
// accessors that read channels of the premultiplied format.
#include <cstdint>
#include <map>
#include <vector>
#include <memory>

#include "portable/raster/display_list.h"
#include "portable/raster/glyph_source.h"
#include "portable/raster/pixel_buffer.h"
#include "portable/raster/rasterizer.h"

namespace kv::test {

inline int A(uint32_t p) { return int(p >> 24); }
inline int R(uint32_t p) { return int((p >> 16) & 255); }
inline int G(uint32_t p) { return int((p >> 8) & 255); }
inline int B(uint32_t p) { return int(p & 255); }

// Glyph g is a block (g % 7 + 2) px wide at the em size, 0.7 em tall, standing on the
// baseline, with coverage `level` (a ramp when level is 0 so partial coverage is exercised).
class BlockGlyphs : public GlyphSource {
 public:
  explicit BlockGlyphs(uint8_t level = 255) : level_(level) {}
  const GlyphMask* Mask(uint32_t glyph, float pixelSize, int phase) override {
    ++calls;
    phases.push_back(phase);
    if (glyph == 0) return nullptr;  // a space
    auto key = std::make_pair(glyph, pixelSize);
    auto it = cache_.find(key);
    if (it != cache_.end()) return &it->second;
    GlyphMask m;
    m.width = int(glyph % 7 + 2);
    m.height = int(pixelSize * 0.7f + 0.5f);
    m.left = 0;
    m.top = -m.height;
    m.coverage.resize(size_t(m.width) * m.height);
    for (int i = 0; i < m.width * m.height; ++i) {
      m.coverage[size_t(i)] = level_ ? level_ : uint8_t(255 * (i % m.width + 1) / m.width);
    }
    return &cache_.emplace(key, std::move(m)).first->second;
  }
  int calls = 0;
  std::vector<int> phases;  // of every request, in order

 private:
  uint8_t level_;
  std::map<std::pair<uint32_t, float>, GlyphMask> cache_;
};

inline PixelBuffer Render(const DisplayList& list, int width, int height, float scale = 1, uint32_t fill = 0) {
  PixelBuffer buffer(width, height, fill);
  Rasterizer().Render(list, buffer.view(), scale);
  return buffer;
}

inline std::shared_ptr<const PixelBuffer> SolidPicture(int w, int h, uint32_t pixel) {
  return std::make_shared<const PixelBuffer>(w, h, pixel);
}

// Black, red / blue, magenta: every channel differs between neighbours, so a sample shows
// its weights.
inline PixelBuffer FourColours() {
  PixelBuffer picture(2, 2);
  picture.view().At(0, 0) = 0xFF000000u;
  picture.view().At(1, 0) = 0xFFFF0000u;
  picture.view().At(0, 1) = 0xFF0000FFu;
  picture.view().At(1, 1) = 0xFFFF00FFu;
  return picture;
}

}  // namespace kv::test
