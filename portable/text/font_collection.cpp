/*
 * Loads the text faces and the two icon fonts through the caller's reader, and wraps each in a
 * glyph cache that drawing code then shares. Load does the work that can fail, including turning
 * each icon into a glyph id, so the lookups afterwards only index what it filled in.
 */
#include "portable/text/font_collection.h"

#include <string>

#include "portable/text/font_files.h"
#include "portable/text/font_weight.h"

namespace kv::text {
namespace {

Result<std::shared_ptr<GlyphCache>> LoadFace(const FontCollection::ReadBundleFile& read, std::string_view path,
                                             Hinting hinting) {
  auto bytes = read(path);
  if (!bytes) return MakeError("font " + std::string(path) + ": " + bytes.error().message);
  auto face = FontFace::FromBytes(std::move(bytes).value(), hinting);
  if (!face) return MakeError("font " + std::string(path) + ": " + face.error().message);
  return std::make_shared<GlyphCache>(std::move(face).value());
}

}  // namespace

Result<std::shared_ptr<const FontCollection>> FontCollection::Load(const ReadBundleFile& read) {
  // The constructor is private, which rules out make_shared here.
  std::shared_ptr<FontCollection> fonts(new FontCollection());
  for (const TextFaceFile& file : kTextFaceFiles) {
    auto face = LoadFace(read, file.bundlePath, Hinting::kLight);
    if (!face) return face.error();
    // Weight and face are pushed together because TextFace uses an index into weights_ to pick
    // from textFaces_.
    fonts->weights_.push_back(file.weight);
    fonts->textFaces_.push_back(std::move(face).value());
  }
  const std::string_view iconFiles[2] = {kFilledIconFontFile, kOutlinedIconFontFile};
  for (size_t i = 0; i < 2; ++i) {
    // Icons are drawn on their own grid at the sizes they were made for: no hinting.
    auto face = LoadFace(read, iconFiles[i], Hinting::kNone);
    if (!face) return face.error();
    fonts->iconFonts_[i] = std::move(face).value();
  }
  for (size_t i = 0; i < size_t(IconGlyph::kCount); ++i) {
    const IconCodePoint cp = IconCodePointOf(static_cast<IconGlyph>(i));
    const uint32_t glyph = fonts->iconFonts_[size_t(cp.font)]->face().GlyphFor(cp.codePoint);
    // Glyph 0 is the font's missing glyph. Refusing it here means Icon never returns it for a
    // valid icon.
    if (glyph == 0) {
      return MakeError("font " + std::string(iconFiles[size_t(cp.font)]) + ": no icon at code point " +
                       std::to_string(uint32_t(cp.codePoint)));
    }
    fonts->iconGlyphs_[i] = glyph;
  }
  return std::shared_ptr<const FontCollection>(std::move(fonts));
}

const std::shared_ptr<GlyphCache>& FontCollection::TextFace(int weight) const {
  // Load() guarantees at least one face, so a match always exists.
  return textFaces_[MatchFontWeight(weight, weights_).value_or(0)];
}

IconRun FontCollection::Icon(IconGlyph icon, float size) const {
  // An out-of-range icon gives a run with a null source, and the array reads below are not
  // reached.
  if (icon >= IconGlyph::kCount) return {};
  const IconCodePoint cp = IconCodePointOf(icon);
  const auto& source = iconFonts_[size_t(cp.font)];
  // An icon font's em square is the icon's box: it spans from the descent below the
  // baseline to the ascent above it.
  const VerticalMetrics m = source->face().Metrics();
  const float span = m.ascent + m.descent;
  // Ascent 1.0 and descent 0.25 span 1.25 em, so the baseline sits at 0.8 of the box: 16 below the
  // top at size 20.
  const float ascent = span > 0 ? m.ascent / span : 1.0f;
  return {source, iconGlyphs_[size_t(icon)], size, Point{0, ascent * size}};
}

void FontCollection::EndGlyphRound(bool releaseUnused) const {
  ForEachCache([releaseUnused](GlyphCache& cache) {
    // The release comes before NextRound because it judges sizes by the round that is just ending.
    if (releaseUnused) cache.ReleaseSizesUnusedThisRound();
    cache.NextRound();
  });
}

size_t FontCollection::glyphBytes() const {
  size_t bytes = 0;
  ForEachCache([&bytes](const GlyphCache& cache) { bytes += cache.bytes(); });
  return bytes;
}

}  // namespace kv::text
