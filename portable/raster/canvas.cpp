/*
 * Draws shapes, gradients, pictures and glyph masks into a pixel view through a stack of clips and
 * a stack of opacity layers. Each shape goes through Paint, which turns it into a row of coverage
 * bytes, multiplies in the current clip mask and hands the row to a blend function. Span decides
 * whether the pixels land in the innermost layer buffer or in the target. Popping a layer blends
 * its buffer into whatever lies below, so Finish or the destructor must run before the target is
 * complete.
 */
#include "portable/raster/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "portable/raster/blend_span.h"
#include "portable/raster/picture_sampler.h"
#include "portable/raster/pixel_math.h"
#include "portable/raster/scaled_layer.h"

namespace kv {

// Coverage of a non-trivial clip over its bounds, one byte a pixel, with each row's run of
// full coverage so painting can skip the multiply there.
struct Canvas::ClipMask {
  // Bounds and runs are in canvas coordinates, not relative to the mask; `full` holds one run per
  // row of the bounds.
  IntRect bounds;
  std::vector<uint8_t> coverage;
  std::vector<PixelRun> full;

  const uint8_t* Row(int y) const { return coverage.data() + static_cast<size_t>(y - bounds.y0) * bounds.width(); }
};

namespace {

// Disjoint runs give a default run rather than one whose end lies before its begin.
PixelRun Intersect(PixelRun a, PixelRun b) {
  PixelRun r{std::max(a.begin, b.begin), std::min(a.end, b.end)};
  return r.Empty() ? PixelRun{} : r;
}

// Multiplies cov (pixels [x0, x1) of row y) by the mask; returns the full run that remains.
// The row must lie inside the mask's bounds.
template <typename Mask>
PixelRun ApplyMask(const Mask& mask, int y, int x0, int x1, uint8_t* cov, PixelRun full) {
  const uint8_t* m = mask.Row(y);
  const int mx = mask.bounds.x0;
  PixelRun mf = mask.full[static_cast<size_t>(y - mask.bounds.y0)];
  auto multiply = [&](int a, int b) {
    for (int x = a; x < b; ++x) cov[x - x0] = static_cast<uint8_t>(Mul255(cov[x - x0], m[x - mx]));
  };
  if (mf.Empty()) {
    multiply(x0, x1);
    return {};
  }
  // Only the parts outside the mask's full run need work, as multiplying by 255 changes nothing.
  // For a row [0, 10) and a full run [3, 7), that is [0, 3) and [7, 10). If the run lies wholly to
  // one side, one call covers the row and the other does nothing.
  multiply(x0, std::min(x1, mf.begin));
  multiply(std::max(x0, mf.end), x1);
  return Intersect(full, mf);
}

// Source-over of one colour through coverage; `full` is relative to dst and fully covered.
void BlendSolidRow(uint32_t* dst, const uint8_t* cov, int n, PixelRun full, uint32_t color) {
  auto partial = [&](int a, int b) {
    for (int i = a; i < b; ++i) {
      uint32_t c = cov[i];
      if (c == 0) continue;
      dst[i] = SourceOver(dst[i], c == 255 ? color : ScalePixel(color, c));
    }
  };
  if (full.Empty()) {
    partial(0, n);
    return;
  }
  partial(0, full.begin);
  SourceOverSolid(dst + full.begin, full.end - full.begin, color);
  partial(full.end, n);
}

// Source-over of a row of premultiplied pixels through coverage.
void BlendRow(uint32_t* dst, const uint32_t* src, const uint8_t* cov, int n, PixelRun full) {
  auto partial = [&](int a, int b) {
    for (int i = a; i < b; ++i) {
      uint32_t c = cov[i];
      if (c == 0) continue;
      dst[i] = SourceOver(dst[i], c == 255 ? src[i] : ScalePixel(src[i], c));
    }
  };
  if (full.Empty()) {
    partial(0, n);
    return;
  }
  partial(0, full.begin);
  for (int i = full.begin; i < full.end; ++i) {
    uint32_t s = src[i];
    dst[i] = (s >> 24) == 255 ? s : SourceOver(dst[i], s);
  }
  partial(full.end, n);
}

PixelRun Relative(PixelRun r, int x0) { return r.Empty() ? PixelRun{} : PixelRun{r.begin - x0, r.end - x0}; }

}  // namespace

// The negated test also sends NaN to 0. Otherwise rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t Canvas::LayerAlpha(float opacity) {
  if (!(opacity > 0)) return 0;
  if (opacity >= 1) return 255;
  return static_cast<uint8_t>(opacity * 255.0f + 0.5f);
}

Canvas::Canvas(PixelView target) : Canvas(target, IntRect{0, 0, target.width, target.height}) {}

Canvas::Canvas(PixelView target, const IntRect& region) : Canvas(target, region, 0, 0) {}

// The origin is the canvas coordinate of the target's top left pixel. An unusable view leaves the
// first clip empty, so drawing ends before it reaches a pixel.
Canvas::Canvas(PixelView target, const IntRect& region, int originX, int originY)
    : base_(target), originX_(originX), originY_(originY) {
  IntRect all;
  if (base_.pixels && base_.width > 0 && base_.height > 0 && base_.stride >= base_.width) {
    all = Intersect(IntRect{originX, originY, originX + base_.width, originY + base_.height}, region);
  } else {
    base_ = {};
  }
  clips_.push_back({all, nullptr});
}

// Open layers are blended here, so the target's pixels must outlive the canvas.
Canvas::~Canvas() { Finish(); }

IntRect Canvas::TargetBounds() const {
  // A group drawn straight through has no pixels of its own, but what it draws stays
  // within the bounds it was pushed with, as in a layer that has them (each layer's bounds
  // lie within its parent's).
  return layers_.empty() ? clips_.front().bounds : layers_.back().bounds;
}

// One hidden layer anywhere in the stack hides everything drawn above it.
IntRect Canvas::DrawBounds() const {
  if (hidden_ > 0) return {};
  return Intersect(clips_.back().bounds, TargetBounds());
}

// Finds the innermost layer with a buffer; layers drawn straight through have none and are passed
// over. The caller must already have cut x and y to DrawBounds, as nothing is checked here.
uint32_t* Canvas::Span(int x, int y) {
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    if (it->pixels.width() > 0) return it->pixels.view().Row(y - it->bounds.y0) + (x - it->bounds.x0);
  }
  return base_.Row(y - originY_) + (x - originX_);
}

// The three rows grow together, so cov_'s size speaks for all of them. Growing can move them: take
// their data() pointers only after this call.
void Canvas::EnsureScratch(int n) {
  size_t size = static_cast<size_t>(n);
  if (cov_.size() < size) {
    cov_.resize(size);
    hole_.resize(size);
    src_.resize(size);
  }
}

// Each clip already includes its parents, so painting looks only at the top one. A pixel-aligned
// rectangle just narrows the bounds and shares the parent's mask, which may then be larger than
// the clip; ApplyMask allows for that by indexing from the mask's own bounds.
void Canvas::PushClip(const RoundedShape& shape) {
  Clip parent = clips_.back();
  Clip clip{Intersect(PixelBounds(shape), parent.bounds), parent.mask};
  if (clip.bounds.Empty()) {
    clip = {};
  } else if (!shape.IsPixelAlignedRect()) {
    auto mask = std::make_shared<ClipMask>();
    IntRect b = clip.bounds;
    mask->bounds = b;
    mask->coverage.resize(static_cast<size_t>(b.width()) * b.height());
    mask->full.resize(static_cast<size_t>(b.height()));
    for (int y = b.y0; y < b.y1; ++y) {
      uint8_t* row = mask->coverage.data() + static_cast<size_t>(y - b.y0) * b.width();
      PixelRun full = CoverRow(shape, y, b.x0, b.x1, row);
      // Nested partial coverage multiplies: 128 under 128 leaves 64.
      if (parent.mask) full = ApplyMask(*parent.mask, y, b.x0, b.x1, row, full);
      mask->full[static_cast<size_t>(y - b.y0)] = full;
    }
    clip.mask = std::move(mask);
  }
  clips_.push_back(std::move(clip));
}

void Canvas::PopClip() {
  // The first clip holds the drawable area and stays, so a surplus pop is ignored.
  if (clips_.size() > 1) clips_.pop_back();
}

void Canvas::PushLayer(float opacity) { PushLayer(opacity, DrawBounds()); }

void Canvas::PushLayer(float opacity, const IntRect& within) { PushLayer(opacity, within, 1, {}); }

// A layer is hidden, buffered or drawn straight through. It is pushed in each case, so every push
// needs its pop. Full opacity at scale 1 needs no buffer, since blending directly gives the group
// the same result.
void Canvas::PushLayer(float opacity, const IntRect& within, float scale, Point centre) {
  Layer layer;
  layer.alpha = LayerAlpha(opacity);
  layer.bounds = Intersect(DrawBounds(), within);
  layer.scale = scale;
  layer.centre = centre;
  if (layer.alpha == 0 || layer.bounds.Empty()) {
    layer.hidden = true;
    ++hidden_;
  } else if (layer.alpha < 255 || scale != 1) {
    layer.pixels = PixelBuffer(layer.bounds.width(), layer.bounds.height(), 0);
  }
  layers_.push_back(std::move(layer));
}

void Canvas::PopLayer() {
  PixelBuffer pixels;
  IntRect bounds;
  PopLayer(pixels, bounds);
}

// Returns true only when the layer had a buffer, which then moves to `keep`; otherwise `keep` and
// `bounds` are left alone. The layer must come off the stack before compositing, or Span would
// return the layer's own pixels instead of its parent's.
bool Canvas::PopLayer(PixelBuffer& keep, IntRect& bounds) {
  if (layers_.empty()) return false;
  Layer layer = std::move(layers_.back());
  layers_.pop_back();
  if (layer.hidden) {
    --hidden_;
    return false;
  }
  if (layer.pixels.width() == 0) return false;
  // The layer was cut out of the parent's drawable area, so it lies inside the parent target.
  if (layer.scale != 1) {
    CompositeScaled(std::as_const(layer.pixels).view(), layer.bounds, layer.alpha, layer.scale, layer.centre);
  } else {
    Composite(std::as_const(layer.pixels).view(), layer.bounds, layer.alpha);
  }
  keep = std::move(layer.pixels);
  bounds = layer.bounds;
  return true;
}

// At scale 1 the clip is not applied, so `bounds` must lie inside the current target.
void Canvas::CompositeLayer(ConstPixelView pixels, const IntRect& bounds, float opacity) {
  Composite(pixels, bounds, LayerAlpha(opacity));
}

void Canvas::CompositeLayer(ConstPixelView pixels, const IntRect& bounds, float opacity, float scale,
                            Point centre) {
  if (scale == 1) return Composite(pixels, bounds, LayerAlpha(opacity));
  CompositeScaled(pixels, bounds, LayerAlpha(opacity), scale, centre);
}

void Canvas::CompositeScaled(ConstPixelView pixels, const IntRect& bounds, uint8_t alpha, float scale,
                             Point centre) {
  if (hidden_ > 0 || alpha == 0 || bounds.Empty() || pixels.width < bounds.width() || pixels.height < bounds.height()) {
    return;
  }
  // The layer is sampled where the scale puts it, its edge pixels repeating up to the
  // placement's edges, which its coverage anti-aliases.
  const Rect placed = ScaledPlacement(bounds, scale, centre);
  const RoundedShape shape = MakeRoundedShape(placed, {});
  const IntRect b = Intersect(PixelBounds(shape), DrawBounds());
  if (b.Empty()) return;
  // The view is narrowed to the size of `bounds`, so a larger buffer's extra pixels are never
  // sampled.
  const PictureSampler sampler(ConstPixelView(pixels.pixels, bounds.width(), bounds.height(), pixels.stride),
                               bounds.x0, bounds.y0, scale, centre, b.x0, b.x1);
  if (!sampler.valid()) return;
  EnsureScratch(b.width());
  // Paint walks the columns of `b`, which the sampler was set up for.
  Paint(shape, nullptr, [&](int y, int, int n, const uint8_t* cov, PixelRun full, uint32_t* dst) {
    uint32_t* src = src_.data();
    sampler.SampleRow(y, src);
    auto partial = [&](int a, int e) {
      for (int i = a; i < e; ++i) {
        // Edge coverage and layer opacity become one factor. The full run below needs opacity
        // alone.
        if (const uint32_t c = Mul255(cov[i], alpha)) dst[i] = SourceOver(dst[i], ScalePixel(src[i], c));
      }
    };
    if (full.Empty()) return partial(0, n);
    partial(0, full.begin);
    SourceOverScaled(dst + full.begin, src + full.begin, full.end - full.begin, alpha);
    partial(full.end, n);
  });
}

// Writes all of `bounds` without consulting the clip. For a popped layer that is enough, as its
// bounds came from DrawBounds and its contents were clipped when drawn.
void Canvas::Composite(ConstPixelView pixels, const IntRect& bounds, uint8_t alpha) {
  if (hidden_ > 0 || alpha == 0 || bounds.Empty() || pixels.width < bounds.width() || pixels.height < bounds.height()) {
    return;
  }
  for (int y = bounds.y0; y < bounds.y1; ++y) {
    SourceOverScaled(Span(bounds.x0, y), pixels.Row(y - bounds.y0), bounds.width(), alpha);
  }
}

// Layers go first, while the clips are still there for scaled ones to be painted through. A second
// call finds nothing to do.
void Canvas::Finish() {
  while (!layers_.empty()) PopLayer();
  clips_.resize(1);
}

// Calls `paint` once per row with n coverage bytes, the fully covered run relative to b.x0, and
// the destination of the row's first pixel. `paint` may use src_ but must leave cov_ alone until
// it has blended.
template <typename RowPainter>
void Canvas::Paint(const RoundedShape& shape, const RoundedShape* hole, RowPainter&& paint) {
  IntRect b = Intersect(PixelBounds(shape), DrawBounds());
  if (b.Empty()) return;
  int n = b.width();
  EnsureScratch(n);
  const ClipMask* mask = clips_.back().mask.get();
  for (int y = b.y0; y < b.y1; ++y) {
    uint8_t* cov = cov_.data();
    PixelRun full = CoverRow(shape, y, b.x0, b.x1, cov);
    if (hole && !hole->Empty()) {
      CoverRow(*hole, y, b.x0, b.x1, hole_.data());
      // Taking the hole's coverage away leaves the ring: 255 - 100 = 155, and 60 under a hole of
      // 100 stops at 0. The full run is dropped because the hole may have cut into it.
      for (int i = 0; i < n; ++i) cov[i] = cov[i] > hole_[i] ? uint8_t(cov[i] - hole_[i]) : uint8_t(0);
      full = {};
    }
    if (mask) full = ApplyMask(*mask, y, b.x0, b.x1, cov, full);
    paint(y, b.x0, n, cov, Relative(full, b.x0), Span(b.x0, y));
  }
}

void Canvas::FillShape(const RoundedShape& shape, uint32_t color) {
  // Premultiplied 0 is fully transparent and would change no pixel.
  if (color == 0) return;
  Paint(shape, nullptr, [color](int, int, int n, const uint8_t* cov, PixelRun full, uint32_t* dst) {
    BlendSolidRow(dst, cov, n, full, color);
  });
}

void Canvas::StrokeShape(const RoundedShape& outer, const RoundedShape& inner, uint32_t color) {
  if (color == 0) return;
  Paint(outer, &inner, [color](int, int, int n, const uint8_t* cov, PixelRun full, uint32_t* dst) {
    BlendSolidRow(dst, cov, n, full, color);
  });
}

void Canvas::FillGradient(const RoundedShape& area, const GradientRamp& ramp, Point start, Point end) {
  float dx = end.x - start.x, dy = end.y - start.y;
  float len2 = dx * dx + dy * dy;
  // With no usable axis, as when both ends coincide, the area gets the ramp's end colour.
  if (!(len2 > 0) || !std::isfinite(len2) || !std::isfinite(start.x) || !std::isfinite(start.y)) {
    FillShape(area, ramp.At(1));
    return;
  }
  // t of a pixel centre is its projection on the gradient's axis, stepped across each row
  // from the area's own left pixel: a pixel gets the same t whichever clip or region the
  // row is drawn through.
  float kx = dx / len2, ky = dy / len2;
  const int left = PixelBounds(area).x0;
  Paint(area, nullptr, [&](int y, int x0, int n, const uint8_t* cov, PixelRun full, uint32_t* dst) {
    // For a ramp from x = 0 to x = 10, kx is 10 / 100 = 0.1, so with `left` at 0 the pixel in
    // column 4 gets 0.05 + 4 * 0.1 = 0.45, its centre's share of the way.
    const float rowStart = (left + 0.5f - start.x) * kx + (y + 0.5f - start.y) * ky;
    if (kx == 0) {  // vertical: one colour per row
      BlendSolidRow(dst, cov, n, full, ramp.At(rowStart));
      return;
    }
    uint32_t* src = src_.data();
    for (int i = 0; i < n; ++i) src[i] = ramp.At(rowStart + static_cast<float>(x0 - left + i) * kx);
    BlendRow(dst, src, cov, n, full);
  });
}

void Canvas::DrawPixels(ConstPixelView pixels, int left, int top, const RoundedShape& area) {
  if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0 || pixels.stride < pixels.width) return;
  // Only where the pixels are: `area` may reach beyond them.
  RoundedShape inside = area;
  // The trim also keeps the row pointer below inside the picture, since y - top and x0 - left
  // cannot go negative.
  inside.left = std::max(inside.left, static_cast<float>(left));
  inside.top = std::max(inside.top, static_cast<float>(top));
  inside.right = std::min(inside.right, static_cast<float>(left + pixels.width));
  inside.bottom = std::min(inside.bottom, static_cast<float>(top + pixels.height));
  if (inside.Empty()) return;
  Paint(inside, nullptr, [&](int y, int x0, int n, const uint8_t* cov, PixelRun full, uint32_t* dst) {
    BlendRow(dst, pixels.Row(y - top) + (x0 - left), cov, n, full);
  });
}

void Canvas::DrawMask(const GlyphMask& glyph, int x, int y, uint32_t color, const std::array<uint8_t, 256>& curve) {
  if (color == 0 || glyph.width <= 0 || glyph.height <= 0) return;
  // Coverage is read without further checks, so a glyph with fewer bytes than its size needs is
  // not drawn.
  if (glyph.coverage.size() < static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height)) return;
  // 64-bit ends so a mask placed near the int limits cannot wrap around.
  auto clampEnd = [](long long v) { return static_cast<int>(std::clamp(v, -(1LL << 30), 1LL << 30)); };
  IntRect r{clampEnd(x), clampEnd(y), clampEnd(static_cast<long long>(x) + glyph.width),
            clampEnd(static_cast<long long>(y) + glyph.height)};
  IntRect b = Intersect(r, DrawBounds());
  if (b.Empty()) return;
  int n = b.width();
  EnsureScratch(n);
  const ClipMask* mask = clips_.back().mask.get();
  uint8_t* cov = cov_.data();
  for (int row = b.y0; row < b.y1; ++row) {
    // Skips the glyph's clipped part: drawn at x = -3 with bounds starting at 0, each row starts
    // at its fourth byte.
    const uint8_t* src = glyph.coverage.data() + static_cast<size_t>(row - y) * glyph.width + (b.x0 - x);
    if (!mask) {
      SourceOverCurvedCoverage(Span(b.x0, row), src, curve.data(), n, color);
      continue;
    }
    // The curve applies to the glyph's coverage alone, so it runs before the clip is multiplied
    // in. The full run is passed as empty, which makes BlendSolidRow read each coverage byte.
    for (int i = 0; i < n; ++i) cov[i] = curve[src[i]];
    ApplyMask(*mask, row, b.x0, b.x1, cov, {});
    BlendSolidRow(Span(b.x0, row), cov, n, {}, color);
  }
}

}  // namespace kv
