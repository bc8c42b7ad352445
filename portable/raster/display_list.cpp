/*
 * Records drawing calls as a flat sequence of commands to be read back later; nothing is drawn
 * here. Stops, glyphs, pictures and glyph sources live in side vectors, and a command refers to
 * them by index or range, so those vectors only grow until Clear empties them together with the
 * commands. Pushes and pops are recorded as they come, with no check that they balance. Appending
 * another list copies its side data and shifts the copied commands' indices to match.
 */
#include "portable/raster/display_list.h"

#include <algorithm>
#include <utility>

namespace kv {

void DisplayList::FillRect(const Rect& rect, Color color) { commands_.emplace_back(draw::FillRect{rect, color}); }

void DisplayList::FillRoundedRect(const Rect& rect, const CornerRadii& radii, Color color) {
  commands_.emplace_back(draw::FillRoundedRect{rect, radii, color});
}

void DisplayList::StrokeRoundedRect(const Rect& rect, const CornerRadii& radii, float width, Color color) {
  commands_.emplace_back(draw::StrokeRoundedRect{rect, radii, width, color});
}

void DisplayList::FillLinearGradient(const Rect& rect, Point start, Point end, std::span<const GradientStop> stops) {
  // Taken before the insert, so the old size is where the new stops begin: with 3 stops stored,
  // adding 2 gives the range {3, 2}.
  const SideRange range{static_cast<uint32_t>(stops_.size()), static_cast<uint32_t>(stops.size())};
  stops_.insert(stops_.end(), stops.begin(), stops.end());
  commands_.emplace_back(draw::LinearGradient{rect, start, end, range});
}

void DisplayList::DrawPicture(std::shared_ptr<const PixelBuffer> picture, const Rect& destination, PictureFit fit,
                              Alignment alignment) {
  if (!picture) return;
  // The same picture drawn again (an icon in every row) shares one slot.
  if (pictures_.empty() || pictures_.back() != picture) pictures_.push_back(std::move(picture));
  // The last slot holds this picture whether it was just added or reused. Only that slot is
  // compared, so drawing A, B, A takes three slots.
  commands_.emplace_back(draw::Picture{destination, static_cast<uint32_t>(pictures_.size() - 1), fit, alignment});
}

void DisplayList::DrawGlyphs(std::shared_ptr<GlyphSource> source, float emSize, Color color,
                             std::span<const GlyphPlacement> glyphs) {
  // Nothing is recorded for such a run, not even an empty command.
  if (!source || glyphs.empty()) return;
  // Runs of one font share its slot.
  if (glyphSources_.empty() || glyphSources_.back() != source) glyphSources_.push_back(std::move(source));
  const SideRange range{static_cast<uint32_t>(glyphs_.size()), static_cast<uint32_t>(glyphs.size())};
  glyphs_.insert(glyphs_.end(), glyphs.begin(), glyphs.end());
  commands_.emplace_back(draw::GlyphRun{static_cast<uint32_t>(glyphSources_.size() - 1), emSize, color, range});
}

void DisplayList::PushClipRect(const Rect& rect) { commands_.emplace_back(draw::PushClipRect{rect}); }

void DisplayList::PushClipRoundedRect(const Rect& rect, const CornerRadii& radii) {
  commands_.emplace_back(draw::PushClipRoundedRect{rect, radii});
}

void DisplayList::PopClip() { commands_.emplace_back(draw::PopClip{}); }

void DisplayList::PushOpacity(float opacity) { PushGroup(opacity, GroupKind::kPlain); }

// The kind, not the opacity of 0, sets this apart from PushOpacity(0).
void DisplayList::PushUpcomingGroup() { PushGroup(0, GroupKind::kUpcoming); }

void DisplayList::PushScaledGroup(float opacity, float scale, Point centre) {
  // Exactly 1 becomes a plain group and the centre is dropped.
  if (scale == 1) return PushOpacity(opacity);
  PushGroup(opacity, GroupKind::kScaled, scale, centre);
}

void DisplayList::PushKeptGroup() { PushGroup(1, GroupKind::kKept); }

void DisplayList::PushGroup(float opacity, GroupKind kind, float scale, Point centre) {
  commands_.emplace_back(draw::PushGroup{opacity, kind, scale, centre});
}

// Closes a group of any kind, since each kind's push records the same PushGroup command.
void DisplayList::PopOpacity() { commands_.emplace_back(draw::PopGroup{}); }

void DisplayList::PushTranslation(float dx, float dy) { commands_.emplace_back(draw::PushTranslation{{dx, dy}}); }

void DisplayList::PopTranslation() { commands_.emplace_back(draw::PopTranslation{}); }

void DisplayList::Append(const DisplayList& other) { AppendRange(other, 0, other.commands_.size()); }

void DisplayList::AppendRange(const DisplayList& other, size_t begin, size_t end) {
  // An end past the last command is cut back, and an empty range returns before any side data is
  // copied.
  end = std::min(end, other.commands_.size());
  if (begin >= end) return;
  // Side data goes after this list's own, so the appended commands' indices move with it.
  // It is taken whole: a part of a frame refers to most of it.
  const auto stops = static_cast<uint32_t>(stops_.size());
  // The sizes must be read before the inserts below, as they are the shifts for the copied
  // indices: with 5 stops here, a gradient whose range began at 2 begins at 7.
  const auto glyphs = static_cast<uint32_t>(glyphs_.size());
  const auto pictures = static_cast<uint32_t>(pictures_.size());
  const auto sources = static_cast<uint32_t>(glyphSources_.size());
  stops_.insert(stops_.end(), other.stops_.begin(), other.stops_.end());
  glyphs_.insert(glyphs_.end(), other.glyphs_.begin(), other.glyphs_.end());
  pictures_.insert(pictures_.end(), other.pictures_.begin(), other.pictures_.end());
  glyphSources_.insert(glyphSources_.end(), other.glyphSources_.begin(), other.glyphSources_.end());
  const auto moved = Overloaded{
      [&](draw::LinearGradient& c) { c.stops.first += stops; },
      [&](draw::Picture& c) { c.picture += pictures; },
      [&](draw::GlyphRun& c) {
        c.source += sources;
        c.glyphs.first += glyphs;
      },
      // Nothing of these lives in the side vectors.
      [](OneOf<draw::FillRect, draw::FillRoundedRect, draw::StrokeRoundedRect, draw::PushClipRect,
               draw::PushClipRoundedRect, draw::PopClip, draw::PushGroup, draw::PopGroup, draw::PushTranslation,
               draw::PopTranslation> auto&) {},
  };
  for (size_t i = begin; i < end; ++i) {
    // A copy is shifted, so `other` keeps its own indices.
    DrawCommand c = other.commands_[i];
    std::visit(moved, c);
    commands_.push_back(c);
  }
}

// The side vectors must go with the commands that index them. This also drops the list's shares in
// its pictures and glyph sources, while the vectors keep their capacity for the next recording.
void DisplayList::Clear() {
  commands_.clear();
  stops_.clear();
  glyphs_.clear();
  pictures_.clear();
  glyphSources_.clear();
}

}  // namespace kv
