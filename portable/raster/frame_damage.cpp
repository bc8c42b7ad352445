#include "portable/raster/frame_damage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "portable/raster/canvas.h"
#include "portable/raster/scaled_layer.h"

namespace kv {
namespace {

// Keys mix every field's bits; equal keys with different content would need a 64-bit
// collision.
struct Hasher {
  uint64_t h = 0xcbf29ce484222325ull;
  void Add(uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0x100000001b3ull;
  }
  void Add(float v) { Add(uint64_t{std::bit_cast<uint32_t>(v)}); }
  void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
  void Add(const Rect& r) {
    Add(r.x);
    Add(r.y);
    Add(r.width);
    Add(r.height);
  }
  void Add(const CornerRadii& r) {
    Add(r.topLeft);
    Add(r.topRight);
    Add(r.bottomRight);
    Add(r.bottomLeft);
  }
  void Add(const IntRect& r) {
    Add(uint64_t(uint32_t(r.x0)) << 32 | uint32_t(r.y0));
    Add(uint64_t(uint32_t(r.x1)) << 32 | uint32_t(r.y1));
  }
};

IntRect Union(const IntRect& a, const IntRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

IntRect Grown(const IntRect& r, int d) { return r.Empty() ? r : IntRect{r.x0 - d, r.y0 - d, r.x1 + d, r.y1 + d}; }

long long Area(const IntRect& r) { return r.Empty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Glyph runs the rasteriser skips (rasterizer.cpp draws nothing above this size).
constexpr float kMaxGlyphPixelSize = 2048;

// The pixels a command may touch before clipping, in device pixels. Edges are widened by
// a pixel: strokes snap to whole pixels, glyph pens to subpixel phases.
IntRect CommandBounds(const DrawCommand& c, const DisplayList& list, Point offset, float scale) {
  const Rect d{(c.rect.x + offset.x) * scale, (c.rect.y + offset.y) * scale, c.rect.width * scale,
               c.rect.height * scale};
  switch (c.op) {
    case DrawOp::kFillRect:
    case DrawOp::kFillRoundedRect:
    case DrawOp::kStrokeRoundedRect:
    case DrawOp::kLinearGradient:
    case DrawOp::kPicture:
      if (!Finite(d)) return {};
      return Grown(PixelBounds(MakeRoundedShape(d, {})), 1);
    case DrawOp::kGlyphRun: {
      const float pixelSize = c.value * scale;
      if (!(pixelSize > 0) || pixelSize > kMaxGlyphPixelSize) return {};
      if (c.resource >= list.glyphSources().size() || size_t{c.first} + c.count > list.glyphs().size()) return {};
      GlyphSource& source = *list.glyphSources()[c.resource];
      IntRect all;
      for (const GlyphPlacement& g : list.glyphs().subspan(c.first, c.count)) {
        const float x = (g.baseline.x + offset.x) * scale, y = (g.baseline.y + offset.y) * scale;
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e8f || std::abs(y) > 1e8f) continue;
        // The phase the rasteriser asks for, so the mask is the cached one.
        const long long steps = std::llround(x * kGlyphSubpixelPhases);
        const int phase = static_cast<int>(((steps % kGlyphSubpixelPhases) + kGlyphSubpixelPhases) % kGlyphSubpixelPhases);
        const GlyphMask* mask = source.Mask(g.glyph, pixelSize, phase);
        if (!mask || mask->width <= 0 || mask->height <= 0) continue;
        const int px = static_cast<int>(std::floor(x)) + mask->left;
        const int py = static_cast<int>(std::lround(y)) + mask->top;
        all = Union(all, Grown(IntRect{px, py, px + mask->width, py + mask->height}, 1));
      }
      return all;
    }
    default:
      return {};
  }
}

uint64_t CommandKey(const DrawCommand& c, const DisplayList& list, Point offset, uint64_t clipKey) {
  Hasher k;
  k.Add(uint64_t(c.op) << 8 | uint64_t(c.fit));
  k.Add(uint64_t(c.color.argb));
  k.Add(c.value);
  k.Add(c.rect);
  k.Add(c.radii);
  k.Add(c.align.x);
  k.Add(c.align.y);
  k.Add(offset.x);
  k.Add(offset.y);
  k.Add(clipKey);
  switch (c.op) {
    case DrawOp::kLinearGradient:
      k.Add(c.from.x);
      k.Add(c.from.y);
      k.Add(c.to.x);
      k.Add(c.to.y);
      if (size_t{c.first} + c.count <= list.stops().size()) {
        for (const GradientStop& s : list.stops().subspan(c.first, c.count)) {
          k.Add(s.position);
          k.Add(uint64_t(s.color.argb));
        }
      }
      break;
    case DrawOp::kPicture:
      if (c.resource < list.pictures().size()) k.Add(list.pictures()[c.resource].get());
      break;
    case DrawOp::kPushOpacity:  // upcoming or scaled, and how
      k.Add(uint64_t(c.count));
      k.Add(c.from.x);
      k.Add(c.from.y);
      k.Add(c.to.x);
      break;
    case DrawOp::kGlyphRun:
      if (c.resource < list.glyphSources().size()) k.Add(list.glyphSources()[c.resource].get());
      if (size_t{c.first} + c.count <= list.glyphs().size()) {
        for (const GlyphPlacement& g : list.glyphs().subspan(c.first, c.count)) {
          k.Add(uint64_t(g.glyph));
          k.Add(g.baseline.x);
          k.Add(g.baseline.y);
        }
      }
      break;
    default:
      break;
  }
  return k.h;
}

// Turns a display list into items, mirroring how the rasteriser pairs pushes and pops.
void CollectItems(const DisplayList& list, float scale, const IntRect& target, std::vector<FrameDamage::Item>& out,
                  std::vector<IntRect>& wholes) {
  out.clear();
  wholes.clear();
  struct Clip {
    IntRect bounds;
    uint64_t key;
  };
  struct Group {
    Hasher key;
    IntRect bounds;
    bool hidden = false;  // at opacity 0, so it draws nothing
    LayerTransform transform;
    IntRect clip;   // what a scaled composite may reach
    IntRect drawn;  // its commands' pixels before clipping, as the rasteriser bounds its layer
  };
  std::vector<Point> offsets{{0, 0}};
  std::vector<Clip> clips{{target, 0}};
  std::vector<Group> groups;

  auto emit = [&](uint64_t key, const IntRect& bounds) {
    if (bounds.Empty()) return;
    if (groups.empty()) {
      Hasher k;
      k.Add(key);
      k.Add(bounds);
      out.push_back({k.h, bounds});
      return;
    }
    Group& g = groups.back();
    g.key.Add(key);
    g.key.Add(bounds);
    g.bounds = Union(g.bounds, bounds);
  };
  // A scaled group touches its content's pixels scaled (a pixel wider for the filter); its
  // layer is drawn within the damage, so it is marked to be redrawn whole or not at all.
  // The layer is drawn over the same pixels here as in a frame drawn whole, so it samples
  // the same.
  auto emitGroup = [&](const Group& g) {
    if (g.transform.scale == 1) return emit(g.key.h, g.bounds);
    const IntRect layer = Intersect(g.drawn, g.clip);
    const IntRect reach =
        Intersect(Union(layer, Grown(ScaledPixelBounds(layer, g.transform.scale, g.transform.centre), 1)), g.clip);
    if (!reach.Empty()) wholes.push_back(reach);
    emit(g.key.h, reach);
  };
  auto closeGroup = [&](const Group& g) {
    if (!groups.empty()) {
      // A scaled group inside is not followed (MeasureGroup): its parent's layer takes the clip.
      constexpr IntRect kEverywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
      groups.back().drawn = g.transform.scale != 1 ? kEverywhere : Union(groups.back().drawn, g.drawn);
    }
    if (!g.hidden) emitGroup(g);
  };

  for (const DrawCommand& c : list.commands()) {
    const Point o = offsets.back();
    switch (c.op) {
      case DrawOp::kPushClipRect:
      case DrawOp::kPushClipRoundedRect: {
        const Clip& parent = clips.back();
        const Rect d{(c.rect.x + o.x) * scale, (c.rect.y + o.y) * scale, c.rect.width * scale, c.rect.height * scale};
        IntRect bounds = Finite(d) ? Intersect(PixelBounds(MakeRoundedShape(d, {})), parent.bounds) : IntRect{};
        Hasher k;
        k.Add(parent.key);
        k.Add(uint64_t(c.op));
        k.Add(c.rect);
        k.Add(c.radii);
        k.Add(o.x);
        k.Add(o.y);
        clips.push_back({bounds, k.h});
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
        Group g;
        g.key.Add(c.value);
        g.transform = LayerTransformOf(c, o, scale);
        g.key.Add(g.transform.scale);
        g.key.Add(g.transform.centre.x);
        g.key.Add(g.transform.centre.y);
        g.clip = clips.back().bounds;
        g.hidden = Canvas::LayerAlpha(c.value) == 0 || !g.transform.drawable || (!groups.empty() && groups.back().hidden);
        groups.push_back(g);
        break;
      }
      case DrawOp::kPopOpacity: {
        if (groups.empty()) break;
        const Group g = groups.back();
        groups.pop_back();
        closeGroup(g);
        break;
      }
      default: {
        const IntRect drawn = CommandBounds(c, list, o, scale);
        if (!groups.empty()) groups.back().drawn = Union(groups.back().drawn, drawn);
        if (!groups.empty() && groups.back().hidden) break;
        emit(CommandKey(c, list, o, clips.back().key), Intersect(drawn, clips.back().bounds));
        break;
      }
    }
  }
  // Groups left open are closed at the end, as the rasteriser does.
  while (!groups.empty()) {
    const Group g = groups.back();
    groups.pop_back();
    closeGroup(g);
  }
}

}  // namespace

GroupExtent MeasureGroup(const DisplayList& list, size_t push, Point offset, float scale) {
  const auto commands = list.commands();
  std::vector<Point> offsets{offset};
  GroupExtent g;
  Hasher key;
  key.Add(scale);
  int depth = 0, clips = 0;
  bool balanced = true;
  for (size_t i = push + 1; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    key.Add(CommandKey(c, list, offsets.back(), 0));
    switch (c.op) {
      case DrawOp::kPushOpacity:
        // A scaled group inside reaches beyond its content: not worth following either.
        if (c.count == kScaledGroup) return {{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30}, 0, commands.size(), false};
        ++depth;
        break;
      case DrawOp::kPopOpacity:
        if (depth-- == 0) {
          g.end = i;
          g.key = key.h;
          g.cacheable = balanced && clips == 0 && offsets.size() == 1;
          return g;
        }
        break;
      case DrawOp::kPushTranslation:
        offsets.push_back({offsets.back().x + c.from.x, offsets.back().y + c.from.y});
        key.Add(c.from.x);
        key.Add(c.from.y);
        break;
      case DrawOp::kPopTranslation:
        // One pushed before the group: where the rest lands is not worth following.
        if (offsets.size() == 1) return {{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30}, 0, commands.size(), false};
        offsets.pop_back();
        break;
      case DrawOp::kPushClipRect:
      case DrawOp::kPushClipRoundedRect:
        ++clips;
        break;  // clips only take away
      case DrawOp::kPopClip:
        if (--clips < 0) balanced = false;
        break;
      default:
        g.bounds = Union(g.bounds, CommandBounds(c, list, offsets.back(), scale));
        break;
    }
  }
  g.end = commands.size();
  g.cacheable = false;
  return g;
}

std::vector<IntRect> CoalesceDamage(std::vector<IntRect> rects, int width, int height, size_t maxRects) {
  const IntRect all{0, 0, width, height};
  std::erase_if(rects, [&](IntRect& r) {
    r = Intersect(r, all);
    return r.Empty();
  });
  if (rects.empty()) return rects;
  // Past a few hundred pieces (a scrolled list) one box is as good and quicker to find.
  if (rects.size() > 256) {
    IntRect box;
    for (const IntRect& r : rects) box = Union(box, r);
    rects = {box};
  }
  // Joins pairs that overlap or whose union adds little beyond the two (a row of
  // glyphs becomes one rect); then, while there are too many, the pair that adds least.
  constexpr long long kSlack = 64 * 64;
  auto cost = [](const IntRect& a, const IntRect& b) { return Area(Union(a, b)) - Area(a) - Area(b); };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        if (!Intersect(rects[i], rects[j]).Empty() || cost(rects[i], rects[j]) <= kSlack) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
    }
    if (!merged && rects.size() > std::max<size_t>(maxRects, 1)) {
      size_t bi = 0, bj = 1;
      long long best = cost(rects[0], rects[1]);
      for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
          if (const long long c = cost(rects[i], rects[j]); c < best) {
            best = c;
            bi = i;
            bj = j;
          }
        }
      }
      rects[bi] = Union(rects[bi], rects[bj]);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
      merged = true;
    }
  }
  // Most of the window: one rect is cheaper to draw and present than several.
  long long covered = 0;
  for (const IntRect& r : rects) covered += Area(r);
  if (covered * 4 >= Area(all) * 3) rects = {all};
  return rects;
}

const std::vector<IntRect>& FrameDamage::Compare(const DisplayList& list, float scale, int width, int height,
                                                 Color background) {
  const IntRect all{0, 0, std::max(width, 0), std::max(height, 0)};
  CollectItems(list, scale, all, current_, wholes_);
  const bool whole = !valid_ || scale != scale_ || width != width_ || height != height_ || background != background_;
  raw_.clear();
  if (whole) {
    raw_.push_back(all);
  } else {
    // Each key's earlier items in order, so repeated equal items pair up front to front.
    std::unordered_map<uint64_t, std::vector<uint32_t>> byKey;
    byKey.reserve(previous_.size());
    for (uint32_t i = 0; i < previous_.size(); ++i) byKey[previous_[i].key].push_back(i);
    std::unordered_map<uint64_t, size_t> taken;
    std::vector<bool> matched(previous_.size(), false);
    long long latest = -1;
    for (const Item& item : current_) {
      auto it = byKey.find(item.key);
      if (it == byKey.end()) {
        raw_.push_back(item.bounds);
        continue;
      }
      size_t& next = taken[item.key];
      if (next == it->second.size()) {
        raw_.push_back(item.bounds);
        continue;
      }
      const uint32_t at = it->second[next++];
      matched[at] = true;
      // Drawn before something it used to be drawn after: where they overlap, the order
      // of compositing changed.
      if (static_cast<long long>(at) < latest) raw_.push_back(item.bounds);
      latest = std::max(latest, static_cast<long long>(at));
    }
    for (size_t i = 0; i < previous_.size(); ++i) {
      if (!matched[i]) raw_.push_back(previous_[i].bounds);
    }
    // Damage reaching into a scaled group takes all of it (each one added may reach another).
    std::vector<bool> added(wholes_.size(), false);
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t i = 0; i < wholes_.size(); ++i) {
        if (added[i]) continue;
        if (std::any_of(raw_.begin(), raw_.end(), [&](const IntRect& r) { return !Intersect(r, wholes_[i]).Empty(); })) {
          raw_.push_back(wholes_[i]);
          added[i] = grew = true;
        }
      }
    }
  }
  rects_ = CoalesceDamage(raw_, all.x1, all.y1, kMaxRects);
  std::swap(previous_, current_);
  pictures_ = list.pictures();
  glyphSources_ = list.glyphSources();
  valid_ = true;
  scale_ = scale;
  width_ = width;
  height_ = height;
  background_ = background;
  return rects_;
}

}  // namespace kv
