#include "portable/raster/frame_damage.h"

#include <algorithm>
#include <unordered_map>

#include "portable/raster/canvas.h"
#include "portable/raster/command_bounds.h"
#include "portable/raster/command_key.h"
#include "portable/raster/content_key.h"
#include "portable/raster/display_list_cursor.h"
#include "portable/raster/scaled_layer.h"

namespace kv {
namespace {

long long Area(const IntRect& r) { return r.Empty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

// Turns a display list into items: a drawing command outside every group is one; a group
// is one holding all it draws.
void CollectItems(const DisplayList& list, float scale, const IntRect& target, std::vector<FrameDamage::Item>& out,
                  std::vector<IntRect>& wholes) {
  out.clear();
  wholes.clear();
  struct Group {
    ContentKey key;
    IntRect bounds;
    bool hidden = false;  // at opacity 0, so it draws nothing
    LayerTransform transform;
    IntRect clip;   // the clip at its push, which bounds its layer
    IntRect drawn;  // its commands' pixels before clipping, as the rasteriser bounds its layer
  };
  std::vector<Group> groups;

  auto emit = [&](uint64_t key, const IntRect& bounds) {
    if (bounds.Empty()) return;
    if (groups.empty()) {
      ContentKey k;
      k.Add(key);
      k.Add(bounds);
      out.push_back({k.value, bounds});
      return;
    }
    Group& g = groups.back();
    g.key.Add(key);
    g.key.Add(bounds);
    g.bounds = Union(g.bounds, bounds);
  };
  // A scaled group touches its content's pixels scaled (a pixel wider for the filter),
  // within the clip at its pop; its layer, within the clip at its push, is drawn within the
  // damage, so both are marked to be redrawn whole or not at all. The layer is then drawn
  // over the same pixels here as in a frame drawn whole, so it samples the same.
  auto emitGroup = [&](Group g, const CursorClip& clipAtPop) {
    if (g.transform.scale == 1) return emit(g.key.value, g.bounds);
    const IntRect layer = Intersect(g.drawn, g.clip);
    const IntRect composite =
        Intersect(Grown(ScaledPixelBounds(layer, g.transform.scale, g.transform.centre), 1), clipAtPop.bounds);
    const IntRect reach = Union(layer, composite);
    if (!reach.Empty()) wholes.push_back(reach);
    g.key.Add(clipAtPop.key);
    emit(g.key.value, reach);
  };
  auto closeGroup = [&](const CursorClip& clipAtPop) {
    const Group g = groups.back();
    groups.pop_back();
    if (!groups.empty()) {
      // A scaled group inside is not followed (MeasureGroup): its parent's layer takes the clip.
      constexpr IntRect kEverywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
      groups.back().drawn = g.transform.scale != 1 ? kEverywhere : Union(groups.back().drawn, g.drawn);
    }
    if (!g.hidden) emitGroup(g, clipAtPop);
  };

  DisplayListCursor at(list, scale, target);
  while (at.Next()) {
    if (const auto* push = std::get_if<draw::PushGroup>(&at.command())) {
      Group g;
      // The clip at the push bounds the group's layer, whatever its content is drawn through.
      g.key.Add(at.clip().key);
      g.key.Add(push->opacity);
      g.transform = LayerTransformOf(*push, at.offset(), scale);
      g.key.Add(g.transform.scale);
      g.key.Add(g.transform.centre);
      g.clip = at.clip().bounds;
      g.hidden = Canvas::LayerAlpha(push->opacity) == 0 || !g.transform.drawable ||
                 (!groups.empty() && groups.back().hidden);
      groups.push_back(g);
    } else if (std::holds_alternative<draw::PopGroup>(at.command())) {
      closeGroup(at.clip());
    } else if (const IntRect drawn = CommandBounds(at); !drawn.Empty()) {
      // The other pushes and pops draw nothing: the cursor holds the clips and translation.
      if (!groups.empty()) groups.back().drawn = Union(groups.back().drawn, drawn);
      if (!groups.empty() && groups.back().hidden) continue;
      ContentKey key;
      key.Add(CommandKey(at));
      key.Add(at.clip().key);
      emit(key.value, Intersect(drawn, at.clip().bounds));
    }
  }
  // Groups left open are closed at the end, as the rasteriser does: through the clips
  // still open.
  while (!groups.empty()) closeGroup(at.clip());
}

}  // namespace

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
                                                 Color background, std::span<const IntRect> beneath) {
  const IntRect all{0, 0, std::max(width, 0), std::max(height, 0)};
  CollectItems(list, scale, all, current_, wholes_);
  const bool whole = !valid_ || scale != scale_ || width != width_ || height != height_ || background != background_;
  raw_.assign(beneath.begin(), beneath.end());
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
  }
  // Damage reaching into a scaled group takes all of it, into one rect: its layer is drawn
  // within the rect it lies in. The merged rects are what is drawn, and merging may reach
  // into a group that no damage did; each one added may reach another.
  std::vector<bool> added(wholes_.size(), false);
  for (bool grew = true; grew;) {
    rects_ = CoalesceDamage(raw_, all.x1, all.y1, kMaxRects);
    grew = false;
    for (size_t i = 0; i < wholes_.size(); ++i) {
      if (added[i]) continue;
      if (std::any_of(rects_.begin(), rects_.end(), [&](const IntRect& r) { return !Intersect(r, wholes_[i]).Empty(); })) {
        raw_.push_back(wholes_[i]);
        added[i] = grew = true;
      }
    }
  }
  std::swap(previous_, current_);
  pictures_ = list.pictures();
  valid_ = true;
  scale_ = scale;
  width_ = width;
  height_ = height;
  background_ = background;
  return rects_;
}

}  // namespace kv
