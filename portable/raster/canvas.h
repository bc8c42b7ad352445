#pragma once
// Drawing in physical pixels into a borrowed PixelView (premultiplied, pixel_buffer.h)
// with source-over compositing, anti-aliased clips and group-opacity layers.
//
// Every operation clips to the target and to the current clip, so no input can read or
// write outside either. The rasteriser (rasterizer.h) turns a display list into these
// calls; tests and tools may also draw here directly.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "portable/raster/coverage.h"
#include "portable/raster/glyph_source.h"
#include "portable/raster/gradient_ramp.h"
#include "portable/raster/pixel_buffer.h"

namespace kv {

class Canvas {
 public:
  explicit Canvas(PixelView target);
  // Draws only inside `region` of the target (nothing outside it is read or written).
  Canvas(PixelView target, const IntRect& region);
  // The same for a target whose top-left pixel is device pixel (originX, originY): a layer
  // drawn on its own, in the coordinates of the target it will be composited into.
  // `region` is in those coordinates.
  Canvas(PixelView target, const IntRect& region, int originX, int originY);
  // Composites layers still open, so nothing drawn is lost.
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Intersects the clip with `shape` (anti-aliased unless it is a whole-pixel rect).
  void PushClip(const RoundedShape& shape);
  // Restores the clip before the matching push; a pop without one is ignored.
  void PopClip();
  // Starts a group drawn into a transparent layer and composited at `opacity` (clamped to
  // [0, 1]; NaN draws nothing) when it is popped. Opacity 1 draws straight through.
  // `within` bounds what the group may draw (pixels outside it stay out of the layer).
  void PushLayer(float opacity);
  void PushLayer(float opacity, const IntRect& within);
  // The same, the layer composited scaled by `scale` about `centre` (device pixels) when
  // popped: drawn at full size over `within` and resampled bilinearly (scaled_layer.h),
  // even at opacity 1. The result is clipped as any drawing is. Scale 1 is PushLayer.
  void PushLayer(float opacity, const IntRect& within, float scale, Point centre);
  void PopLayer();
  // Pops as PopLayer and moves the layer's pixels (over `bounds`, what it was pushed with)
  // into `keep`; false when the layer held none (drawn straight through or hidden).
  bool PopLayer(PixelBuffer& keep, IntRect& bounds);
  // Composites pixels a layer kept, as its pop did, at `opacity`: the same group drawn again.
  // `bounds` must be what that layer had and lie within what may be drawn now.
  void CompositeLayer(ConstPixelView pixels, const IntRect& bounds, float opacity);
  // The same for a layer pushed scaled.
  void CompositeLayer(ConstPixelView pixels, const IntRect& bounds, float opacity, float scale, Point centre);
  // Closes every open layer and clip.
  void Finish();

  void FillShape(const RoundedShape& shape, uint32_t color);
  // The ring between `outer` and `inner` (which should lie inside it; empty = no hole).
  void StrokeShape(const RoundedShape& outer, const RoundedShape& inner, uint32_t color);
  // Paints `area` with the ramp laid from `start` (t = 0) to `end` (t = 1); when the two
  // points coincide the whole area takes the last colour.
  void FillGradient(const RoundedShape& area, const GradientRamp& ramp, Point start, Point end);
  // Premultiplied pixels with their top-left at (left, top), painted inside `area` (only
  // where both are): a picture once sampled (picture_sampler.h) for its placement.
  void DrawPixels(ConstPixelView pixels, int left, int top, const RoundedShape& area);
  // A coverage mask with its top-left pixel at (x, y), tinted by `color`, each coverage
  // value mapped through `curve` first (text_coverage_curve.h).
  void DrawMask(const GlyphMask& mask, int x, int y, uint32_t color, const std::array<uint8_t, 256>& curve);

  // Pixels the next operation may touch: the clip's bounds within the current target.
  IntRect DrawBounds() const;
  // The 8-bit alpha a layer at `opacity` is composited with: 0 hides it, 255 draws straight
  // through.
  static uint8_t LayerAlpha(float opacity);
  // Whether the clip is more than its bounds (rounded or off whole pixels).
  bool ClipHasMask() const { return clips_.back().mask != nullptr; }

 private:
  struct ClipMask;
  struct Clip {
    IntRect bounds;
    std::shared_ptr<const ClipMask> mask;  // null: the bounds say it all
  };
  struct Layer {
    PixelBuffer pixels;  // empty when drawing straight through or hidden
    IntRect bounds;
    uint8_t alpha = 255;
    bool hidden = false;
    float scale = 1;
    Point centre;
  };

  template <typename RowPainter>
  void Paint(const RoundedShape& shape, const RoundedShape* hole, RowPainter&& paint);
  uint32_t* Span(int x, int y);
  void Composite(ConstPixelView pixels, const IntRect& bounds, uint8_t alpha);
  void CompositeScaled(ConstPixelView pixels, const IntRect& bounds, uint8_t alpha, float scale, Point centre);
  IntRect TargetBounds() const;
  void EnsureScratch(int n);

  PixelView base_;
  int originX_ = 0, originY_ = 0;
  std::vector<Clip> clips_;
  std::vector<Layer> layers_;
  int hidden_ = 0;
  std::vector<uint8_t> cov_, hole_;
  std::vector<uint32_t> src_;
};

}  // namespace kv
