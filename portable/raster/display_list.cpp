#include "portable/raster/display_list.h"

#include <algorithm>
#include <utility>

namespace kv {

void DisplayList::FillRect(const Rect& rect, Color color) {
  DrawCommand c;
  c.op = DrawOp::kFillRect;
  c.rect = rect;
  c.color = color;
  commands_.push_back(c);
}

void DisplayList::FillRoundedRect(const Rect& rect, const CornerRadii& radii, Color color) {
  DrawCommand c;
  c.op = DrawOp::kFillRoundedRect;
  c.rect = rect;
  c.radii = radii;
  c.color = color;
  commands_.push_back(c);
}

void DisplayList::StrokeRoundedRect(const Rect& rect, const CornerRadii& radii, float width, Color color) {
  DrawCommand c;
  c.op = DrawOp::kStrokeRoundedRect;
  c.rect = rect;
  c.radii = radii;
  c.value = width;
  c.color = color;
  commands_.push_back(c);
}

void DisplayList::FillLinearGradient(const Rect& rect, Point start, Point end, std::span<const GradientStop> stops) {
  DrawCommand c;
  c.op = DrawOp::kLinearGradient;
  c.rect = rect;
  c.from = start;
  c.to = end;
  c.first = static_cast<uint32_t>(stops_.size());
  c.count = static_cast<uint32_t>(stops.size());
  stops_.insert(stops_.end(), stops.begin(), stops.end());
  commands_.push_back(c);
}

void DisplayList::DrawPicture(std::shared_ptr<const PixelBuffer> picture, const Rect& destination, PictureFit fit,
                              Alignment alignment) {
  if (!picture) return;
  DrawCommand c;
  c.op = DrawOp::kPicture;
  c.rect = destination;
  c.fit = fit;
  c.align = alignment;
  // The same picture drawn again (an icon in every row) shares one slot.
  if (pictures_.empty() || pictures_.back() != picture) pictures_.push_back(std::move(picture));
  c.resource = static_cast<uint32_t>(pictures_.size() - 1);
  commands_.push_back(c);
}

void DisplayList::DrawGlyphs(std::shared_ptr<GlyphSource> source, float emSize, Color color,
                             std::span<const GlyphPlacement> glyphs) {
  if (!source || glyphs.empty()) return;
  DrawCommand c;
  c.op = DrawOp::kGlyphRun;
  c.value = emSize;
  c.color = color;
  // Runs of one font share its slot.
  if (glyphSources_.empty() || glyphSources_.back() != source) glyphSources_.push_back(std::move(source));
  c.resource = static_cast<uint32_t>(glyphSources_.size() - 1);
  c.first = static_cast<uint32_t>(glyphs_.size());
  c.count = static_cast<uint32_t>(glyphs.size());
  glyphs_.insert(glyphs_.end(), glyphs.begin(), glyphs.end());
  commands_.push_back(c);
}

void DisplayList::PushClipRect(const Rect& rect) {
  DrawCommand c;
  c.op = DrawOp::kPushClipRect;
  c.rect = rect;
  commands_.push_back(c);
}

void DisplayList::PushClipRoundedRect(const Rect& rect, const CornerRadii& radii) {
  DrawCommand c;
  c.op = DrawOp::kPushClipRoundedRect;
  c.rect = rect;
  c.radii = radii;
  commands_.push_back(c);
}

void DisplayList::PopClip() {
  DrawCommand c;
  c.op = DrawOp::kPopClip;
  commands_.push_back(c);
}

void DisplayList::PushOpacity(float opacity) {
  DrawCommand c;
  c.op = DrawOp::kPushOpacity;
  c.value = opacity;
  commands_.push_back(c);
}

void DisplayList::PushUpcomingGroup() {
  DrawCommand c;
  c.op = DrawOp::kPushOpacity;
  c.value = 0;
  c.count = kUpcomingGroup;
  commands_.push_back(c);
}

void DisplayList::PushScaledGroup(float opacity, float scale, Point centre) {
  if (scale == 1) return PushOpacity(opacity);
  DrawCommand c;
  c.op = DrawOp::kPushOpacity;
  c.value = opacity;
  c.count = kScaledGroup;
  c.from = centre;
  c.to = {scale, scale};
  commands_.push_back(c);
}

void DisplayList::PushKeptGroup() {
  DrawCommand c;
  c.op = DrawOp::kPushOpacity;
  c.value = 1;
  c.count = kKeptGroup;
  commands_.push_back(c);
}

void DisplayList::PopOpacity() {
  DrawCommand c;
  c.op = DrawOp::kPopOpacity;
  commands_.push_back(c);
}

void DisplayList::PushTranslation(float dx, float dy) {
  DrawCommand c;
  c.op = DrawOp::kPushTranslation;
  c.from = {dx, dy};
  commands_.push_back(c);
}

void DisplayList::PopTranslation() {
  DrawCommand c;
  c.op = DrawOp::kPopTranslation;
  commands_.push_back(c);
}

void DisplayList::Append(const DisplayList& other) { AppendRange(other, 0, other.commands_.size()); }

void DisplayList::AppendRange(const DisplayList& other, size_t begin, size_t end) {
  end = std::min(end, other.commands_.size());
  if (begin >= end) return;
  // Side data goes after this list's own, so the appended commands' indices move with it.
  // It is taken whole: a part of a frame refers to most of it.
  const auto stops = static_cast<uint32_t>(stops_.size());
  const auto glyphs = static_cast<uint32_t>(glyphs_.size());
  const auto pictures = static_cast<uint32_t>(pictures_.size());
  const auto sources = static_cast<uint32_t>(glyphSources_.size());
  stops_.insert(stops_.end(), other.stops_.begin(), other.stops_.end());
  glyphs_.insert(glyphs_.end(), other.glyphs_.begin(), other.glyphs_.end());
  pictures_.insert(pictures_.end(), other.pictures_.begin(), other.pictures_.end());
  glyphSources_.insert(glyphSources_.end(), other.glyphSources_.begin(), other.glyphSources_.end());
  for (size_t i = begin; i < end; ++i) {
    DrawCommand c = other.commands_[i];
    if (c.op == DrawOp::kLinearGradient) c.first += stops;
    if (c.op == DrawOp::kPicture) c.resource += pictures;
    if (c.op == DrawOp::kGlyphRun) {
      c.resource += sources;
      c.first += glyphs;
    }
    commands_.push_back(c);
  }
}

void DisplayList::Clear() {
  commands_.clear();
  stops_.clear();
  glyphs_.clear();
  pictures_.clear();
  glyphSources_.clear();
}

}  // namespace kv
