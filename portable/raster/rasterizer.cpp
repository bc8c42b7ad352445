#include "portable/raster/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "portable/raster/canvas.h"
#include "portable/raster/glyph_pen.h"
#include "portable/raster/gradient_ramp.h"
#include "portable/raster/group_extent.h"
#include "portable/raster/mip_chain.h"
#include "portable/raster/picture_fit.h"
#include "portable/raster/picture_sampler.h"
#include "portable/raster/pixel_math.h"
#include "portable/raster/scaled_layer.h"
#include "portable/raster/text_coverage_curve.h"

namespace kv {
namespace {

CornerRadii Shrunk(const CornerRadii& r, float d) {
  auto one = [d](float v) { return std::max(0.0f, v - d); };
  return {one(r.topLeft), one(r.topRight), one(r.bottomRight), one(r.bottomLeft)};
}

Rect Intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
  if (!(x1 > x0 && y1 > y0)) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// An upcoming group's layer is drawn over this many frames (a fade-through's fade-out
// gives five or six), so no frame pays for much of it.
constexpr int kUpcomingBands = 4;

// A stroke's rect with its edges on the nearest whole pixels.
Rect SnapStroke(const Rect& r) {
  const float left = std::round(r.x), top = std::round(r.y);
  return {left, top, std::round(r.right()) - left, std::round(r.bottom()) - top};
}

void Stroke(Canvas& canvas, const DisplayListCursor& at, const draw::StrokeRoundedRect& c) {
  const auto d = at.Device(c.rect);
  const float w = c.width * at.scale();
  if (!d || !(w > 0) || !std::isfinite(w)) return;
  // Thin strokes (outlines, focus rings) land on whole pixels at every scale: a 1 px line
  // at 125 % is one solid row, not two grey ones.
  const Rect snapped = SnapStroke(*d);
  const float width = std::max(1.0f, std::round(w));
  if (snapped.Empty()) return;
  const CornerRadii radii = c.radii.Scaled(at.scale());
  canvas.StrokeShape(MakeRoundedShape(snapped, radii), MakeRoundedShape(snapped.Inset(width), Shrunk(radii, width)),
                     Premultiply(c.color));
}

void Glyphs(Canvas& canvas, const DisplayListCursor& at, const draw::GlyphRun& c) {
  const float pixelSize = c.emSize * at.scale();
  GlyphSource* source = at.list().glyphSource(c.source);
  if (!(pixelSize > 0) || pixelSize > kMaxGlyphPixelSize || !source) return;
  const uint32_t color = Premultiply(c.color);
  const CoverageCurve& curve = TextCoverageCurve(c.color);
  for (const GlyphPlacement& g : at.list().glyphs(c.glyphs)) {
    const Point pen = at.Device(g.baseline);
    if (!std::isfinite(pen.x) || !std::isfinite(pen.y)) continue;
    const GlyphPen placed = PlaceGlyphPen(pen);
    if (const GlyphMask* mask = source->Mask(g.glyph, pixelSize, placed.phase)) {
      const IntRect pixels = GlyphMaskPixels(*mask, placed);
      canvas.DrawMask(*mask, pixels.x0, pixels.y0, color, curve);
    }
  }
}

}  // namespace

ConstPixelView Rasterizer::MipLevel(const std::shared_ptr<const PixelBuffer>& picture, int level) {
  if (level <= 0) return picture->view();
  std::erase_if(mips_, [](const MipEntry& e) { return e.picture.expired(); });
  auto it = std::find_if(mips_.begin(), mips_.end(), [&](const MipEntry& e) { return e.picture.lock() == picture; });
  if (it == mips_.end()) {
    mips_.push_back({picture, {}});
    it = mips_.end() - 1;
  }
  if (static_cast<int>(it->levels.size()) < level) it->levels = BuildMipChain(picture->view(), level);
  if (it->levels.empty()) return picture->view();
  size_t index = std::min(static_cast<size_t>(level), it->levels.size()) - 1;
  return std::as_const(it->levels[index]).view();
}

const PixelBuffer* Rasterizer::Sampled(const std::shared_ptr<const PixelBuffer>& picture, int level,
                                       const Rect& placed, const IntRect& bounds) {
  SampledEntry* reuse = nullptr;
  for (SampledEntry& e : sampled_) {
    if (e.picture.lock() != picture) continue;
    if (e.level == level && e.placed == placed && e.bounds == bounds) {
      e.used = true;
      return &e.pixels;
    }
    // The same picture moved (a scrolling list): resample into its buffer.
    if (!e.used && e.bounds.width() == bounds.width() && e.bounds.height() == bounds.height()) reuse = &e;
  }
  PictureSampler sampler(MipLevel(picture, level), placed, bounds.x0, bounds.x1);
  if (!sampler.valid()) return nullptr;
  if (!reuse) {
    sampled_.push_back({picture, 0, {}, {}, PixelBuffer(bounds.width(), bounds.height()), false});
    reuse = &sampled_.back();
  }
  reuse->level = level;
  reuse->placed = placed;
  reuse->bounds = bounds;
  reuse->used = true;
  PixelView out = reuse->pixels.view();
  for (int y = bounds.y0; y < bounds.y1; ++y) sampler.SampleRow(y, out.Row(y - bounds.y0));
  return &reuse->pixels;
}

void Rasterizer::ReleaseKeptPixels() {
  mips_.clear();
  sampled_.clear();
  layers_.clear();
  heldPictures_.clear();
}

size_t Rasterizer::keptBytes() const {
  size_t bytes = 0;
  for (const MipEntry& e : mips_) {
    for (const PixelBuffer& level : e.levels) bytes += level.ByteSize();
  }
  for (const SampledEntry& e : sampled_) bytes += e.pixels.ByteSize();
  for (const LayerEntry& e : layers_) bytes += e.pixels.ByteSize();
  return bytes;
}

void Rasterizer::Render(const DisplayList& list, PixelView target, float scale) {
  const IntRect all{0, 0, target.width, target.height};
  Render(list, target, scale, std::span<const IntRect>(&all, 1));
}

void Rasterizer::Render(const DisplayList& list, PixelView target, float scale, std::span<const IntRect> regions) {
  if (!(scale > 0) || !std::isfinite(scale)) return;
  for (SampledEntry& e : sampled_) e.used = false;
  for (LayerEntry& e : layers_) e.used = false;
  for (const IntRect& region : regions) {
    if (region.Empty()) continue;
    Canvas canvas(target, region);
    Draw(DisplayListCursor(list, scale, region), canvas);
    canvas.Finish();
  }
  if (target.pixels && !target.Empty()) DrawUpcoming(list, {0, 0, target.width, target.height}, scale);
  std::erase_if(sampled_, [](const SampledEntry& e) { return !e.used; });
  std::erase_if(layers_, [](const LayerEntry& e) { return !e.used; });
  // Layer keys name pictures by address: the ones kept layers drew stay alive, so no other
  // can take their place.
  heldPictures_ = list.pictures();
}

std::optional<Rasterizer::LayerEntry> Rasterizer::TakeLayer(uint64_t key, const IntRect& bounds) {
  auto it = std::find_if(layers_.begin(), layers_.end(),
                         [&](const LayerEntry& e) { return e.key == key && e.bounds == bounds; });
  if (it == layers_.end()) return std::nullopt;
  LayerEntry layer = std::move(*it);
  layers_.erase(it);
  return layer;
}

void Rasterizer::DrawLayerRows(const DisplayListCursor& at, LayerEntry& layer, int rows) {
  const int left = layer.bounds.height() - layer.ready;
  if (left <= 0 || rows <= 0) return;
  const int y0 = layer.bounds.y0 + layer.ready;
  const IntRect band{layer.bounds.x0, y0, layer.bounds.x1, y0 + std::min(rows, left)};
  // Every pixel comes out as drawing the whole layer at once would make it: drawing is
  // per pixel, the band only clips.
  Canvas canvas(layer.pixels.view(), band, layer.bounds.x0, layer.bounds.y0);
  Draw(DisplayListCursor::GroupContent(at), canvas);
  canvas.Finish();
  layer.ready = band.y1 - layer.bounds.y0;
}

void Rasterizer::DrawUpcoming(const DisplayList& list, const IntRect& target, float scale) {
  DisplayListCursor at(list, scale, target);
  while (at.Next()) {
    const auto* push = std::get_if<draw::PushGroup>(&at.command());
    if (!push) continue;
    // Only outside every other layer: one inside would be drawn ahead into the wrong one.
    if (push->kind == GroupKind::kUpcoming && !at.clip().masked) DrawAhead(at);
    at.SkipGroup();
  }
}

void Rasterizer::DrawAhead(const DisplayListCursor& at) {
  // Keyed and bounded as the frame that shows it will look it up.
  const GroupExtent group = MeasureGroup(at);
  const IntRect bounds = Intersect(at.clip().bounds, group.bounds);
  if (!group.cacheable || bounds.Empty()) return;
  std::optional<LayerEntry> layer = TakeLayer(group.key, bounds);
  if (!layer) layer = LayerEntry{group.key, bounds, PixelBuffer(bounds.width(), bounds.height(), 0), 0, false};
  DrawLayerRows(at, *layer, (bounds.height() + kUpcomingBands - 1) / kUpcomingBands);
  layer->used = true;
  layers_.push_back(std::move(*layer));
}

void Rasterizer::Draw(DisplayListCursor at, Canvas& canvas) {
  GradientRamp ramp;
  // Open groups, and for each whether its layer is to be kept (its key, else 0).
  std::vector<uint64_t> groups;
  const DisplayList& list = at.list();
  while (at.Next()) {
    std::visit(
        Overloaded{
            [&](const draw::FillRect& c) {
              if (const auto d = at.Device(c.rect)) canvas.FillShape(MakeRoundedShape(*d, {}), Premultiply(c.color));
            },
            [&](const draw::FillRoundedRect& c) {
              if (const auto d = at.Device(c.rect)) {
                canvas.FillShape(MakeRoundedShape(*d, c.radii.Scaled(at.scale())), Premultiply(c.color));
              }
            },
            [&](const draw::StrokeRoundedRect& c) { Stroke(canvas, at, c); },
            [&](const draw::LinearGradient& c) {
              const auto d = at.Device(c.rect);
              if (!d || !ramp.Build(list.stops(c.stops))) return;
              canvas.FillGradient(MakeRoundedShape(*d, {}), ramp, at.Device(c.start), at.Device(c.end));
            },
            [&](const draw::Picture& c) {
              const auto d = at.Device(c.destination);
              if (!d || c.picture >= list.pictures().size()) return;
              const std::shared_ptr<const PixelBuffer>& picture = list.pictures()[c.picture];
              if (picture->width() <= 0 || picture->height() <= 0) return;
              const Size size{static_cast<float>(picture->width()), static_cast<float>(picture->height())};
              const Rect placed = PlacePicture(size, *d, c.fit, c.alignment);
              const Rect area = Intersection(placed, *d);
              if (area.Empty() || !IsFinite(placed)) return;
              const float shrink = std::min(placed.width / size.width, placed.height / size.height);
              const RoundedShape shape = MakeRoundedShape(area, {});
              const IntRect bounds = Intersect(PixelBounds(shape), canvas.DrawBounds());
              if (bounds.Empty()) return;
              if (const PixelBuffer* pixels = Sampled(picture, MipLevelFor(shrink), placed, bounds)) {
                canvas.DrawPixels(pixels->view(), bounds.x0, bounds.y0, shape);
              }
            },
            [&](const draw::GlyphRun& c) { Glyphs(canvas, at, c); },
            // The cursor has placed the clip (an empty one when it could not: its pop stays paired).
            [&](const OneOf<draw::PushClipRect, draw::PushClipRoundedRect> auto&) { canvas.PushClip(at.clip().shape); },
            [&](const draw::PopClip&) { canvas.PopClip(); },
            [&](const draw::PushGroup& c) { OpenGroup(at, c, canvas, groups); },
            [&](const draw::PopGroup&) {
              const uint64_t key = groups.back();
              groups.pop_back();
              LayerEntry entry{key, {}, {}, 0, true};
              if (canvas.PopLayer(entry.pixels, entry.bounds) && key != 0) {
                entry.ready = entry.bounds.height();
                layers_.push_back(std::move(entry));
              }
            },
            // The cursor carries the translation.
            [](const OneOf<draw::PushTranslation, draw::PopTranslation> auto&) {},
        },
        at.command());
  }
}

void Rasterizer::OpenGroup(DisplayListCursor& at, const draw::PushGroup& push, Canvas& canvas,
                           std::vector<uint64_t>& groups) {
  const LayerTransform transform = LayerTransformOf(push, at.offset(), at.scale());
  const uint8_t alpha = transform.drawable ? Canvas::LayerAlpha(push.opacity) : 0;
  if (alpha == 0 || (alpha == 255 && transform.scale == 1)) {
    canvas.PushLayer(alpha == 0 ? 0.0f : push.opacity);
    groups.push_back(0);
    return;
  }
  // The layer holds only what the group draws (a fading page is mostly empty), and a group
  // drawn as before is composited from the pixels it left.
  const GroupExtent group = MeasureGroup(at);
  const IntRect bounds = Intersect(canvas.DrawBounds(), group.bounds);
  // Keys do not cover the clip's shape, only its bounds: a rounded one outside the group
  // keeps it from being kept.
  const bool keep = group.cacheable && !canvas.ClipHasMask();
  if (keep && !bounds.Empty()) {
    if (std::optional<LayerEntry> kept = TakeLayer(group.key, bounds)) {
      // One drawn ahead while upcoming may still lack its last rows.
      DrawLayerRows(at, *kept, kept->bounds.height());
      kept->used = true;
      canvas.CompositeLayer(std::as_const(kept->pixels).view(), bounds, push.opacity, transform.scale,
                            transform.centre);
      layers_.push_back(std::move(*kept));
      at.SkipGroup();
      return;
    }
  }
  canvas.PushLayer(push.opacity, group.bounds, transform.scale, transform.centre);
  groups.push_back(keep ? group.key : 0);
}

}  // namespace kv
