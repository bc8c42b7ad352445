#pragma once
// The page beneath a dialog (DisplayList::PushKeptGroup) drawn into pixels of its own,
// frame after frame, each frame redrawing only where the page changed. The frame renderer
// (frame_renderer.h) copies from it wherever what lies over the page changed, instead of
// drawing the page again.
#include <span>

#include "portable/raster/color.h"
#include "portable/raster/coverage.h"
#include "portable/raster/display_list.h"
#include "portable/raster/frame_redraw.h"
#include "portable/raster/pixel_buffer.h"

namespace kv {

class KeptSurface {
 public:
  // Starts as a copy of `shown`, which `drew` drew (its comparison remembers it): the page
  // that was there before the dialog came is not drawn again.
  KeptSurface(ConstPixelView shown, FrameRedraw drew);
  // A surface of its own size, drawn whole by its first frame.
  KeptSurface(int width, int height);

  // Draws the group, commands [begin, end) of `list`, as the surface's next frame; returns
  // the rects of the surface that changed.
  std::span<const IntRect> Render(const DisplayList& list, size_t begin, size_t end, float scale, Color background);

  ConstPixelView pixels() const { return pixels_.view(); }
  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }
  // What drew it, for the target that takes its pixels back.
  FrameRedraw& redraw() { return redraw_; }
  const FrameRedraw& redraw() const { return redraw_; }

 private:
  PixelBuffer pixels_;
  FrameRedraw redraw_;
  DisplayList group_;
};

}  // namespace kv
