#pragma once
// Successive frames into one target that keeps its pixels between them (a window's
// surface): each frame redraws only the rects where it differs from the one before.
//
// A list that opens with a kept group (DisplayList::PushKeptGroup: the page beneath a
// dialog) is drawn in two parts. The group is drawn into a surface of its own
// (kept_surface.h), redrawn only where it changed; the target's damage is where that
// surface changed and where what comes after the group changed, and there the target gets
// the surface's pixels with the rest drawn over them. A scrim fading over a still page then
// costs a copy and a blend a frame instead of drawing the page again. The surface starts
// from the target's pixels and, when the group goes, hands its pixels back to the target.
#include <optional>
#include <span>
#include <vector>

#include "portable/raster/color.h"
#include "portable/raster/display_list.h"
#include "portable/raster/frame_redraw.h"
#include "portable/raster/kept_surface.h"
#include "portable/raster/pixel_buffer.h"

namespace kv {

class FrameRenderer {
 public:
  // Fills the damaged rects with `background` and draws `list` inside them; returns them
  // (empty when nothing changed). A target other than the last one (pixels, size or
  // stride) is drawn whole.
  std::span<const IntRect> Render(const DisplayList& list, PixelView target, float scale, Color background);
  // The target's pixels were lost or changed by someone else: the next frame is drawn whole.
  void Invalidate() { frames_.damage.Invalidate(); }
  // No frame follows for now (nothing moves): the pixels kept to speed up the next frame are
  // let go (Rasterizer::ReleaseKeptPixels), the kept group's own included; its surface
  // stays, as it holds what the target no longer shows. What the target shows is unaffected.
  void Rest();
  size_t keptBytes() const;

 private:
  // `list` opens with a kept group that ends at `end`.
  std::span<const IntRect> RenderOverKept(const DisplayList& list, size_t end, PixelView target, float scale,
                                          Color background);
  // The kept group is gone: the target takes its surface's pixels and comparison. Returns
  // the rects where the target's pixels changed.
  std::vector<IntRect> TakeBackKept(PixelView target, float scale, Color background);

  FrameRedraw frames_;
  const uint32_t* pixels_ = nullptr;
  int stride_ = 0;
  std::optional<KeptSurface> kept_;
  DisplayList above_;
  std::vector<IntRect> rects_;
};

}  // namespace kv
