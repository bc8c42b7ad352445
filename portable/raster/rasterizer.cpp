#include "portable/raster/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "portable/raster/canvas.h"
#include "portable/raster/frame_damage.h"
#include "portable/raster/gradient_ramp.h"
#include "portable/raster/mip_chain.h"
#include "portable/raster/picture_fit.h"
#include "portable/raster/picture_sampler.h"
#include "portable/raster/pixel_math.h"
#include "portable/raster/scaled_layer.h"
#include "portable/raster/text_coverage_curve.h"

namespace kv {
namespace {

bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

CornerRadii Scaled(const CornerRadii& r, float s) {
  return {r.topLeft * s, r.topRight * s, r.bottomRight * s, r.bottomLeft * s};
}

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

// Larger text is a fault upstream (a runaway size or scale); a font asked for such a mask
// would spend seconds and gigabytes on it.
constexpr float kMaxGlyphPixelSize = 2048;

// An upcoming group's layer is drawn over this many frames (a fade-through's fade-out
// gives five or six), so no frame pays for much of it.
constexpr int kUpcomingBands = 4;

// A device coordinate as a whole pixel, kept far from the int limits.
long long ToPixel(float v) { return std::llround(std::clamp(v, -1e9f, 1e9f)); }

int ClampPixel(long long v) { return static_cast<int>(std::clamp(v, -(1LL << 30), 1LL << 30)); }

// A device x split into the whole pixel left of it and the nearest subpixel phase.
struct SubpixelPen {
  long long pixel;
  int phase;  // 0 .. kGlyphSubpixelPhases - 1
};

SubpixelPen PlacePen(float x) {
  const long long steps = ToPixel(x * kGlyphSubpixelPhases);
  const long long pixel = steps >= 0 ? steps / kGlyphSubpixelPhases : -((-steps + kGlyphSubpixelPhases - 1) / kGlyphSubpixelPhases);
  return {pixel, static_cast<int>(steps - pixel * kGlyphSubpixelPhases)};
}

// A stroke's rect with its edges on the nearest whole pixels.
Rect SnapStroke(const Rect& r) {
  const float left = std::round(r.x), top = std::round(r.y);
  return {left, top, std::round(r.right()) - left, std::round(r.bottom()) - top};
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
  heldGlyphSources_.clear();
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
    Draw(list, canvas, scale, 0, list.commands().size(), {0, 0});
    canvas.Finish();
  }
  if (target.pixels && !target.Empty()) DrawUpcoming(list, {0, 0, target.width, target.height}, scale);
  std::erase_if(sampled_, [](const SampledEntry& e) { return !e.used; });
  std::erase_if(layers_, [](const LayerEntry& e) { return !e.used; });
  // Keys name pictures and fonts by address: the ones kept layers drew stay alive, so no
  // other can take their place.
  heldPictures_ = list.pictures();
  heldGlyphSources_ = list.glyphSources();
}

std::optional<Rasterizer::LayerEntry> Rasterizer::TakeLayer(uint64_t key, const IntRect& bounds) {
  auto it = std::find_if(layers_.begin(), layers_.end(),
                         [&](const LayerEntry& e) { return e.key == key && e.bounds == bounds; });
  if (it == layers_.end()) return std::nullopt;
  LayerEntry layer = std::move(*it);
  layers_.erase(it);
  return layer;
}

void Rasterizer::DrawLayerRows(const DisplayList& list, LayerEntry& layer, float scale, size_t begin, size_t end,
                               Point offset, int rows) {
  const int left = layer.bounds.height() - layer.ready;
  if (left <= 0 || rows <= 0) return;
  const int y0 = layer.bounds.y0 + layer.ready;
  const IntRect band{layer.bounds.x0, y0, layer.bounds.x1, y0 + std::min(rows, left)};
  // Every pixel comes out as drawing the whole layer at once would make it: drawing is
  // per pixel, the band only clips.
  Canvas canvas(layer.pixels.view(), band, layer.bounds.x0, layer.bounds.y0);
  Draw(list, canvas, scale, begin, end, offset);
  canvas.Finish();
  layer.ready = band.y1 - layer.bounds.y0;
}

void Rasterizer::DrawUpcoming(const DisplayList& list, const IntRect& target, float scale) {
  // The clips as the canvas would hold them (canvas.h): their bounds, and whether a mask
  // goes beyond them.
  struct Clip {
    IntRect bounds;
    bool masked = false;
  };
  std::vector<Clip> clips{{target, false}};
  std::vector<Point> offsets{{0, 0}};
  int groups = 0;
  const auto commands = list.commands();
  for (size_t index = 0; index < commands.size(); ++index) {
    const DrawCommand& c = commands[index];
    const Point o = offsets.back();
    switch (c.op) {
      case DrawOp::kPushClipRect:
      case DrawOp::kPushClipRoundedRect: {
        const Rect d{(c.rect.x + o.x) * scale, (c.rect.y + o.y) * scale, c.rect.width * scale, c.rect.height * scale};
        RoundedShape shape;
        if (Finite(d)) shape = MakeRoundedShape(d, c.op == DrawOp::kPushClipRect ? CornerRadii{} : Scaled(c.radii, scale));
        const Clip& parent = clips.back();
        const IntRect bounds = Intersect(PixelBounds(shape), parent.bounds);
        clips.push_back({bounds, !bounds.Empty() && (parent.masked || !shape.IsPixelAlignedRect())});
        break;
      }
      case DrawOp::kPopClip:
        if (clips.size() > 1) clips.pop_back();
        break;
      case DrawOp::kPushTranslation:
        offsets.push_back({o.x + c.from.x, o.y + c.from.y});
        break;
      case DrawOp::kPopTranslation:
        if (offsets.size() > 1) offsets.pop_back();
        break;
      case DrawOp::kPushOpacity: {
        if (groups > 0 || c.count != kUpcomingGroup) {
          ++groups;
          break;
        }
        // Keyed and bounded as the frame that shows it will look it up.
        const GroupExtent group = MeasureGroup(list, index, o, scale);
        const IntRect bounds = Intersect(clips.back().bounds, group.bounds);
        if (!group.cacheable || clips.back().masked || bounds.Empty()) {
          ++groups;
          break;
        }
        std::optional<LayerEntry> layer = TakeLayer(group.key, bounds);
        if (!layer) layer = LayerEntry{group.key, bounds, PixelBuffer(bounds.width(), bounds.height(), 0), 0, false};
        DrawLayerRows(list, *layer, scale, index + 1, group.end, o, (bounds.height() + kUpcomingBands - 1) / kUpcomingBands);
        layer->used = true;
        layers_.push_back(std::move(*layer));
        index = group.end;
        break;
      }
      case DrawOp::kPopOpacity:
        if (groups > 0) --groups;
        break;
      default:
        break;
    }
  }
}

void Rasterizer::Draw(const DisplayList& list, Canvas& canvas, float scale, size_t begin, size_t end, Point offset) {
  std::vector<Point> offsets{offset};
  GradientRamp ramp;

  auto device = [&](const Rect& r) -> std::optional<Rect> {
    Point o = offsets.back();
    Rect d{(r.x + o.x) * scale, (r.y + o.y) * scale, r.width * scale, r.height * scale};
    if (!Finite(d)) return std::nullopt;
    return d;
  };
  auto devicePoint = [&](Point p) {
    Point o = offsets.back();
    return Point{(p.x + o.x) * scale, (p.y + o.y) * scale};
  };

  // Open groups, and for each whether its layer is to be kept (its key, else 0).
  std::vector<uint64_t> groups;
  const auto commands = list.commands();
  for (size_t index = begin; index < std::min(end, commands.size()); ++index) {
    const DrawCommand& c = commands[index];
    switch (c.op) {
      case DrawOp::kFillRect:
        if (auto d = device(c.rect)) canvas.FillShape(MakeRoundedShape(*d, {}), Premultiply(c.color));
        break;
      case DrawOp::kFillRoundedRect:
        if (auto d = device(c.rect)) {
          canvas.FillShape(MakeRoundedShape(*d, Scaled(c.radii, scale)), Premultiply(c.color));
        }
        break;
      case DrawOp::kStrokeRoundedRect: {
        auto d = device(c.rect);
        const float w = c.value * scale;
        if (!d || !(w > 0) || !std::isfinite(w)) break;
        // Thin strokes (outlines, focus rings) land on whole pixels at every scale: a 1 px
        // line at 125 % is one solid row, not two grey ones.
        const Rect snapped = SnapStroke(*d);
        const float width = std::max(1.0f, std::round(w));
        if (snapped.Empty()) break;
        CornerRadii radii = Scaled(c.radii, scale);
        canvas.StrokeShape(MakeRoundedShape(snapped, radii),
                           MakeRoundedShape(snapped.Inset(width), Shrunk(radii, width)), Premultiply(c.color));
        break;
      }
      case DrawOp::kLinearGradient: {
        auto d = device(c.rect);
        if (!d || size_t{c.first} + c.count > list.stops().size()) break;
        if (!ramp.Build(list.stops().subspan(c.first, c.count))) break;
        canvas.FillGradient(MakeRoundedShape(*d, {}), ramp, devicePoint(c.from), devicePoint(c.to));
        break;
      }
      case DrawOp::kPicture: {
        auto d = device(c.rect);
        if (!d || c.resource >= list.pictures().size()) break;
        const std::shared_ptr<const PixelBuffer>& picture = list.pictures()[c.resource];
        if (picture->width() <= 0 || picture->height() <= 0) break;
        Size size{static_cast<float>(picture->width()), static_cast<float>(picture->height())};
        Rect placed = PlacePicture(size, *d, c.fit, c.align);
        Rect area = Intersection(placed, *d);
        if (area.Empty() || !Finite(placed)) break;
        float shrink = std::min(placed.width / size.width, placed.height / size.height);
        RoundedShape shape = MakeRoundedShape(area, {});
        IntRect bounds = Intersect(PixelBounds(shape), canvas.DrawBounds());
        if (bounds.Empty()) break;
        if (const PixelBuffer* pixels = Sampled(picture, MipLevelFor(shrink), placed, bounds)) {
          canvas.DrawPixels(pixels->view(), bounds.x0, bounds.y0, shape);
        }
        break;
      }
      case DrawOp::kGlyphRun: {
        float pixelSize = c.value * scale;
        if (!(pixelSize > 0) || pixelSize > kMaxGlyphPixelSize) break;
        if (c.resource >= list.glyphSources().size() || size_t{c.first} + c.count > list.glyphs().size()) break;
        GlyphSource& source = *list.glyphSources()[c.resource];
        uint32_t color = Premultiply(c.color);
        const CoverageCurve& curve = TextCoverageCurve(c.color);
        for (const GlyphPlacement& g : list.glyphs().subspan(c.first, c.count)) {
          Point pen = devicePoint(g.baseline);
          if (!std::isfinite(pen.x) || !std::isfinite(pen.y)) continue;
          // The baseline sits on a whole pixel row (hinting aligns the glyphs to it);
          // across, the pen keeps its fraction to the nearest subpixel phase.
          const SubpixelPen x = PlacePen(pen.x);
          const GlyphMask* mask = source.Mask(g.glyph, pixelSize, x.phase);
          if (!mask) continue;
          canvas.DrawMask(*mask, ClampPixel(x.pixel + mask->left), ClampPixel(ToPixel(pen.y) + mask->top), color,
                          curve);
        }
        break;
      }
      case DrawOp::kPushClipRect:
      case DrawOp::kPushClipRoundedRect: {
        // A clip that cannot be placed still pushes (an empty one), so its pop stays paired.
        auto d = device(c.rect);
        RoundedShape shape;
        if (d) shape = MakeRoundedShape(*d, c.op == DrawOp::kPushClipRect ? CornerRadii{} : Scaled(c.radii, scale));
        canvas.PushClip(shape);
        break;
      }
      case DrawOp::kPopClip:
        canvas.PopClip();
        break;
      case DrawOp::kPushOpacity: {
        const LayerTransform transform = LayerTransformOf(c, offsets.back(), scale);
        const uint8_t alpha = transform.drawable ? Canvas::LayerAlpha(c.value) : 0;
        if (alpha == 0 || (alpha == 255 && transform.scale == 1)) {
          canvas.PushLayer(alpha == 0 ? 0.0f : c.value);
          groups.push_back(0);
          break;
        }
        // The layer holds only what the group draws (a fading page is mostly empty), and
        // a group drawn as before is composited from the pixels it left.
        const GroupExtent group = MeasureGroup(list, index, offsets.back(), scale);
        const IntRect bounds = Intersect(canvas.DrawBounds(), group.bounds);
        // Keys do not cover the clip's shape, only its bounds: a rounded one outside the
        // group keeps it from being kept.
        const bool keep = group.cacheable && !canvas.ClipHasMask();
        if (keep && !bounds.Empty()) {
          if (std::optional<LayerEntry> kept = TakeLayer(group.key, bounds)) {
            // One drawn ahead while upcoming may still lack its last rows.
            DrawLayerRows(list, *kept, scale, index + 1, group.end, offsets.back(), kept->bounds.height());
            kept->used = true;
            canvas.CompositeLayer(std::as_const(kept->pixels).view(), bounds, c.value, transform.scale,
                                  transform.centre);
            layers_.push_back(std::move(*kept));
            index = group.end;
            break;
          }
        }
        canvas.PushLayer(c.value, group.bounds, transform.scale, transform.centre);
        groups.push_back(keep ? group.key : 0);
        break;
      }
      case DrawOp::kPopOpacity: {
        if (groups.empty()) break;
        const uint64_t key = groups.back();
        groups.pop_back();
        LayerEntry entry{key, {}, {}, 0, true};
        if (canvas.PopLayer(entry.pixels, entry.bounds) && key != 0) {
          entry.ready = entry.bounds.height();
          layers_.push_back(std::move(entry));
        }
        break;
      }
      case DrawOp::kPushTranslation: {
        Point o = offsets.back();
        offsets.push_back({o.x + c.from.x, o.y + c.from.y});
        break;
      }
      case DrawOp::kPopTranslation:
        if (offsets.size() > 1) offsets.pop_back();
        break;
    }
  }
}

}  // namespace kv
