#pragma once
// Compositing of whole runs of pixels, the raster's innermost loops.
#include <cstdint>

namespace kv {

// dst[i] = SourceOver(dst[i], color) for i in [0, n); `color` premultiplied. The same
// values as the per-pixel function, four pixels at a time where the target has SSE2.
void SourceOverSolid(uint32_t* dst, int n, uint32_t color);

}  // namespace kv
