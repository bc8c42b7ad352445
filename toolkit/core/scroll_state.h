#pragma once
#include <algorithm>

#include "portable/raster/geometry.h"
#include "toolkit/core/animated_value.h"
#include "toolkit/core/node.h"
#include "toolkit/theme/component_tokens.h"

namespace kv::ui {

// A scrolling view's position, kept on its node across rebuilds (logical pixels).
struct ScrollState : NodeLocal {
  float offset = 0;          // shown now: 0 .. contentExtent - viewportExtent
  float contentExtent = 0;   // height of everything inside
  float viewportExtent = 0;  // height of the visible part
  AnimatedValue glide;       // the offset on its way to where input sent it (its target)
  AnimatedValue emphasis;    // 0 at rest, 1 while its scrollbar is hovered or dragged
  AnimatedValue presence;    // 1 while scrolling and for a moment after, then 0: hidden at rest
  int contentKey = 0;        // the view's contentKey when last laid out
  float target() const { return glide.target(); }
  // How much of the thumb shows at `now`, 0..1: none at rest; all of it while the list
  // scrolls or its scrollbar is hovered or held, and for a moment after.
  float ThumbVisibility(TimePoint now) const { return std::max(presence.At(now), emphasis.At(now)); }
  float maxOffset() const { return contentExtent > viewportExtent ? contentExtent - viewportExtent : 0; }
  // One page (Page Up/Down, a click on the track): most of the view, keeping some context.
  float pageExtent() const { return viewportExtent * 0.875f > 40.0f ? viewportExtent * 0.875f : 40.0f; }
};

// Where a scrolling view of `box` (its own coordinates) draws its scrollbar: the track along
// the right edge and the thumb in it. Empty when everything fits.
struct ScrollbarGeometry {
  Rect track;  // the strip that takes clicks and drags
  Rect thumb;
  float travel = 0;  // how far the thumb's top moves from the start to the end of the content
  bool Shown() const { return thumb.height > 0; }
};
ScrollbarGeometry ScrollbarOf(const ScrollState& state, const Rect& box, const ScrollbarTokens& tokens);

}  // namespace kv::ui
