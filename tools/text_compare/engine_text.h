#pragma once
// Text drawn by our engine exactly as the UI draws it: laid out by the typesetter, masks
// from the glyph cache, blended by the rasteriser.
#include <string_view>

#include "portable/raster/pixel_buffer.h"
#include "portable/raster/rasterizer.h"
#include "portable/text/typesetter.h"

namespace kv::tools {

// `utf8` in black at `logicalEm` x `scale` physical pixels per em, weight 400, on one line,
// its first pen at physical (x, baseline).
void DrawEngineText(const text::Typesetter& setter, Rasterizer& raster, PixelView target, std::string_view utf8,
                    float logicalEm, float scale, int x, int baseline);

}  // namespace kv::tools
