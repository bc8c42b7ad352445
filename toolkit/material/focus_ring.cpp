#include "toolkit/material/focus_ring.h"

#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/theme/control_edges.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

void PaintFocusRing(PaintContext& paint, const Node& node, Rect shape, float radius) {
  const Theme& theme = node.theme();
  const auto& ring = theme.components.focusRing;
  const FocusRingColors colors = FocusRingColorsOf(theme);
  const float grow = ring.offset + ring.width;
  Rect outer = shape.Inset(-grow);
  // A control as wide as the window (the narrow window's full-width buttons) leaves no room
  // beside it: there the ring keeps to the window's edge, over the control's own, instead
  // of being cut off.
  const float windowLeft = -node.GlobalOffset().x;
  const float windowRight = windowLeft + node.runtime().viewport().width;
  const float left = std::max(outer.x, windowLeft);
  const float right = std::min(outer.right(), windowRight);
  outer = {left, outer.y, right - left, outer.height};
  paint->StrokeRoundedRect(outer, CornerRadii::All(radius + grow), ring.width, colors.ring);
  if (colors.inner) {
    // One pixel of the gap, against the ring's inner edge.
    paint->StrokeRoundedRect(outer.Inset(ring.width), CornerRadii::All(radius + ring.offset), 1.0f, *colors.inner);
  }
}

}  // namespace kv::ui
