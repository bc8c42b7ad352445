#pragma once
// A frame shaped like the Home tab at 1050 x 820 logical pixels, recorded by hand the way
// the toolkit would: the benchmark times it and the sample renderer writes it out.
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "portable/raster/display_list.h"

namespace kv::bench {

inline constexpr float kFrameWidth = 1050, kFrameHeight = 820;
inline constexpr uint32_t kPageBackground = 0xFF111719u;

// Records `text` (UTF-8, '\n' breaks lines) with its first baseline at `origin`.
using TextRecorder = std::function<void(DisplayList&, std::string_view text, Point origin, float size,
                                        float lineHeight, Color color)>;

// A photo-like picture: sky gradient, hills, a train of boxes and fine rails, whose
// straight lines and fine detail show filtering faults.
std::shared_ptr<PixelBuffer> SyntheticPhoto(int width, int height);

void RecordHomeFrame(DisplayList& list, const std::shared_ptr<const PixelBuffer>& photo,
                     const std::shared_ptr<const PixelBuffer>& icon, const TextRecorder& text);

// Glyphs as plain rectangles of coverage, one per character: what text costs to draw
// without a font.
class BlockGlyphSource : public GlyphSource {
 public:
  const GlyphMask* Mask(uint32_t glyph, float pixelSize, int phase) override;

 private:
  std::map<std::pair<uint32_t, float>, GlyphMask> cache_;  // node-based: masks never move
};
TextRecorder BlockTextRecorder(std::shared_ptr<BlockGlyphSource> glyphs);

}  // namespace kv::bench
