#include "toolkit/material/focus_ring.h"

#include "toolkit/core/paint_context.h"
#include "toolkit/theme/control_edges.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

void PaintFocusRing(PaintContext& paint, const Theme& theme, Rect shape, float radius) {
  const auto& ring = theme.components.focusRing;
  const FocusRingColors colors = FocusRingColorsOf(theme);
  const float grow = ring.offset + ring.width;
  paint->StrokeRoundedRect(shape.Inset(-grow), CornerRadii::All(radius + grow), ring.width, colors.ring);
  if (colors.inner) {
    // One pixel of the gap, against the ring's inner edge.
    paint->StrokeRoundedRect(shape.Inset(-ring.offset), CornerRadii::All(radius + ring.offset), 1.0f, *colors.inner);
  }
}

}  // namespace kv::ui
