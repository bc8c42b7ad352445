#pragma once
// Real glyphs from a bundled font through the engine's text system, for the sample
// pictures: text recorded along the font's advances, no layout.
#include <memory>
#include <string>

#include "bench/raster/home_frame.h"
#include "portable/text/glyph_cache.h"

namespace kv::bench {

// Null when the file cannot be read or is no font.
std::shared_ptr<text::GlyphCache> LoadFontGlyphs(const std::string& path);

TextRecorder FontTextRecorder(std::shared_ptr<text::GlyphCache> font);

}  // namespace kv::bench
