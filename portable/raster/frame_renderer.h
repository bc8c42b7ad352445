#pragma once
// Successive frames into one target that keeps its pixels between them (a window's
// surface): each frame redraws only the rects where it differs from the one before.
#include <span>

#include "portable/raster/color.h"
#include "portable/raster/display_list.h"
#include "portable/raster/frame_damage.h"
#include "portable/raster/pixel_buffer.h"
#include "portable/raster/rasterizer.h"

namespace kv {

class FrameRenderer {
 public:
  // Fills the damaged rects with `background` and draws `list` inside them; returns them
  // (empty when nothing changed). A target other than the last one (pixels, size or
  // stride) is drawn whole.
  std::span<const IntRect> Render(const DisplayList& list, PixelView target, float scale, Color background);
  // The target's pixels were lost or changed by someone else: the next frame is drawn whole.
  void Invalidate() { damage_.Invalidate(); }
  // No frame follows for now (nothing moves): the pixels kept to speed up the next frame are
  // let go (Rasterizer::ReleaseKeptPixels). What the target shows is unaffected.
  void Rest() { rasterizer_.ReleaseKeptPixels(); }
  size_t keptBytes() const { return rasterizer_.keptBytes(); }

 private:
  FrameDamage damage_;
  Rasterizer rasterizer_;
  const uint32_t* pixels_ = nullptr;
  int stride_ = 0;
};

}  // namespace kv
