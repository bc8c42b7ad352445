/*
 * Replays a list's state changes so that a reader at any command finds the translation and clip in
 * effect on top of two stacks. Next() advances and hands each command to Enter(), which updates
 * the stacks and decides whether the command counts; PushClip() and Device() turn logical geometry
 * into device pixels using the stack tops. Because that state builds up command by command, a walk
 * has to go in order.
 */
#include "portable/raster/display_list_cursor.h"

#include "portable/raster/content_key.h"

namespace kv {

DisplayListCursor::DisplayListCursor(const DisplayList& list, float scale, const IntRect& target)
    : list_(&list), commands_(list.commands()), scale_(scale), offsets_{{0, 0}} {
  const Rect area{static_cast<float>(target.x0), static_cast<float>(target.y0), static_cast<float>(target.width()),
                  static_cast<float>(target.height())};
  // The bottom clip has key 0, so the target's size never enters the keys chained from it.
  clips_.push_back({MakeRoundedShape(area, {}), target.Empty() ? IntRect{} : target, false, 0});
}

// The copy inherits both stacks as they stand after the push; with the group count back at zero,
// the first unmatched group pop is this group's own.
DisplayListCursor DisplayListCursor::GroupContent(const DisplayListCursor& at) {
  DisplayListCursor content = at;
  content.next_ = at.index_ + 1;
  content.groups_ = 0;
  content.offsetsAtStart_ = content.offsets_.size();
  content.clipsAtStart_ = content.clips_.size();
  content.inGroup_ = true;
  content.closed_ = content.escaped_ = false;
  return content;
}

bool DisplayListCursor::Next() {
  while (!closed_ && next_ < commands_.size()) {
    index_ = next_++;
    if (Enter(commands_[index_])) return true;
  }
  return false;
}

bool DisplayListCursor::SkipGroup() {
  if (!std::holds_alternative<draw::PushGroup>(command())) return false;
  // With two groups open including this one, the target is 1: a nested push and pop go to 3 and
  // back to 2, and only this group's pop reaches 1.
  const size_t outside = groups_ - 1;
  while (Next()) {
    if (groups_ == outside && std::holds_alternative<draw::PopGroup>(command())) return true;
  }
  return false;
}

std::optional<Rect> DisplayListCursor::Device(const Rect& r) const {
  const Point o = offsets_.back();
  // The offset is logical, so it is added before scaling: x 4 with offset 10 at scale 1.5 gives
  // 21, while a width of 8 becomes 12.
  const Rect d{(r.x + o.x) * scale_, (r.y + o.y) * scale_, r.width * scale_, r.height * scale_};
  if (!IsFinite(d)) return std::nullopt;
  return d;
}

Point DisplayListCursor::Device(Point p) const {
  const Point o = offsets_.back();
  return {(p.x + o.x) * scale_, (p.y + o.y) * scale_};
}

void DisplayListCursor::PushClip(const Rect& rect, const CornerRadii& radii) {
  // This reference points into the vector, so it must not be used after the push_back below, which
  // may reallocate.
  const CursorClip& around = clips_.back();
  CursorClip clip;
  // A clip that cannot be placed still pushes (an empty one), so its pop stays paired.
  if (const auto d = Device(rect)) clip.shape = MakeRoundedShape(*d, radii.Scaled(scale_));
  clip.bounds = Intersect(PixelBounds(clip.shape), around.bounds);
  clip.masked = !clip.bounds.Empty() && (around.masked || !clip.shape.IsPixelAlignedRect());
  ContentKey key;
  // Chaining the outer key makes equal shapes under different outer clips compare as different.
  key.Add(around.key);
  key.Add(clip.shape);
  clip.key = key.value;
  clips_.push_back(clip);
}

bool DisplayListCursor::Enter(const DrawCommand& command) {
  // The bottom entry (no translation, the target) is never popped; one at or below where
  // the walk started belongs to a push before it.
  auto pop = [this](auto& stack, size_t atStart) {
    if (stack.size() <= 1) return false;
    // Remembered separately because a later push could restore the size and hide that an outer
    // entry was lost.
    escaped_ |= stack.size() <= atStart;
    stack.pop_back();
    return true;
  };
  return std::visit(Overloaded{
                        [](const DrawingRecord auto&) { return true; },
                        [&](const draw::PushClipRect& c) {
                          PushClip(c.rect, {});
                          return true;
                        },
                        [&](const draw::PushClipRoundedRect& c) {
                          PushClip(c.rect, c.radii);
                          return true;
                        },
                        [&](const draw::PopClip&) { return pop(clips_, clipsAtStart_); },
                        [&](const draw::PushTranslation& c) {
                          const Point o = offsets_.back();
                          // Entries hold running sums, so a pop restores the outer translation
                          // without subtracting.
                          offsets_.push_back({o.x + c.offset.x, o.y + c.offset.y});
                          return true;
                        },
                        [&](const draw::PopTranslation&) { return pop(offsets_, offsetsAtStart_); },
                        [&](const draw::PushGroup&) {
                          ++groups_;
                          return true;
                        },
                        [&](const draw::PopGroup&) {
                          if (groups_ > 0) {
                            --groups_;
                            return true;
                          }
                          closed_ = inGroup_;  // the pop of the group this walk is the content of
                          return false;
                        },
                    },
                    command);
}

}  // namespace kv
