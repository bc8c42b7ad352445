/*
 * Maps a scroller's extents and offset to the track and thumb rectangles that presses, hovers and
 * drags use.
 */
#include <algorithm>

#include "toolkit/core/scroll_state.h"

namespace kv::ui {

ScrollbarGeometry ScrollbarOf(const ScrollState& s, const Rect& box, const ScrollbarTokens& bar) {
  ScrollbarGeometry g;
  // Overflow up to half a pixel counts as fitting; the empty result makes Shown() false.
  if (!(s.contentExtent > s.viewportExtent + 0.5f) || !(s.viewportExtent > 0)) return g;
  const float track = box.height - 2 * bar.margin;
  // Showing 300 of 1200 on a 400 track gives a 100 thumb, unless minThumb is larger.
  const float thumb = std::max(bar.minThumb, track * s.viewportExtent / s.contentExtent);
  g.travel = std::max(0.0f, track - thumb);
  const float y = bar.margin + g.travel * s.offset / std::max(1.0f, s.contentExtent - s.viewportExtent);
  const float w = bar.thickness;
  g.thumb = {box.width - w - bar.margin, y, w, thumb};
  g.track = {box.width - w - 2 * bar.margin, 0, w + 2 * bar.margin, box.height};
  return g;
}

}  // namespace kv::ui
