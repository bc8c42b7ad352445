#pragma once
// Rendering without a window: a display list into a new buffer.
#include "portable/core/result.h"
#include "portable/raster/color.h"
#include "portable/raster/display_list.h"
#include "portable/raster/geometry.h"
#include "portable/raster/pixel_buffer.h"

namespace kv {

// Largest buffer the headless path allocates: 16384 pixels a side, 64 Mi pixels in all.
inline constexpr int kMaxHeadlessSide = 16384;
inline constexpr long long kMaxHeadlessPixels = 64LL << 20;

// Renders `list` into a new buffer of logicalSize x scale physical pixels (each side
// truncated, as window sizes are) filled with `background` first. A zero size or scale
// gives an empty buffer; a negative or non-finite size or scale, or a buffer above the
// limits, is an error.
Result<PixelBuffer> RenderToBuffer(const DisplayList& list, Size logicalSize, float scale, Color background);

}  // namespace kv
