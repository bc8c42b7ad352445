#pragma once
// Frames drawn one after another into pixels that stay between them (a window's surface,
// or the kept page's: kept_surface.h): the comparison with the frame before, and the
// rasteriser, with the pixels it keeps, that redraws where the two differ.
#include <vector>

#include "portable/raster/color.h"
#include "portable/raster/coverage.h"
#include "portable/raster/display_list.h"
#include "portable/raster/frame_damage.h"
#include "portable/raster/pixel_buffer.h"
#include "portable/raster/rasterizer.h"

namespace kv {

struct FrameRedraw {
  FrameDamage damage;
  Rasterizer rasterizer;

  // Compares `list` with the frame before, fills the damage with `background` (unless the
  // list starts by painting all of the target opaque) and draws the list there. Returns the
  // damage.
  const std::vector<IntRect>& Render(const DisplayList& list, PixelView target, float scale, Color background);
};

}  // namespace kv
