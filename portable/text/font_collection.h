#pragma once
// Every font the UI draws with, loaded once from the asset bundle: the text faces by
// weight and the icon fonts. Each face comes with its glyph cache, which is what display
// lists reference.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "portable/core/result.h"
#include "portable/raster/geometry.h"
#include "portable/text/glyph_cache.h"
#include "portable/text/icon_glyph.h"

namespace kv::text {

// An icon ready to draw: glyph `glyph` of `source` at em size `size`, with its pen on the
// baseline `baseline` below and right of the top-left of its size x size box.
struct IconRun {
  std::shared_ptr<GlyphSource> source;
  uint32_t glyph = 0;
  float size = 0;
  Point baseline;
};

class FontCollection {
 public:
  // Reads a file of the asset bundle by bundle path (AssetBundle::Read fits).
  using ReadBundleFile = std::function<Result<std::vector<uint8_t>>(std::string_view bundlePath)>;

  // Loads every text face and both icon fonts; fails, naming the file, if any is missing
  // or no font, or if an icon font lacks one of the UI's icons.
  static Result<std::shared_ptr<const FontCollection>> Load(const ReadBundleFile& read);

  // The text face for a CSS weight (1..1000), matched as CSS does.
  const std::shared_ptr<GlyphCache>& TextFace(int weight) const;

  IconRun Icon(IconGlyph icon, float size) const;

  // After a frame has been drawn: ends the glyph caches' round of drawing (GlyphCache), and
  // with `releaseUnused` first lets go of the glyph sizes that frame did not draw. The
  // caches are the collection's working memory, so this is const like drawing with them.
  void EndGlyphRound(bool releaseUnused) const;
  // The bytes every face's glyph cache holds.
  size_t glyphBytes() const;

 private:
  FontCollection() = default;
  std::vector<int> weights_;
  std::vector<std::shared_ptr<GlyphCache>> textFaces_;  // parallel to weights_
  std::array<std::shared_ptr<GlyphCache>, 2> iconFonts_;  // by IconFont
  std::array<uint32_t, size_t(IconGlyph::kCount)> iconGlyphs_{};

  template <typename Visit>
  void ForEachCache(Visit visit) const {
    for (const auto& face : textFaces_) visit(*face);
    for (const auto& face : iconFonts_) visit(*face);
  }
};

}  // namespace kv::text
