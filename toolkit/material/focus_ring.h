#pragma once
// The keyboard focus ring: drawn outside a control's rounded shape, with a gap, so that it
// reads on whatever surface the control sits on.
#include "portable/raster/geometry.h"

namespace kv::ui {

class PaintContext;
struct Theme;

// `shape` is the control's rounded rectangle (local coordinates) with corner `radius`.
void PaintFocusRing(PaintContext& paint, const Theme& theme, Rect shape, float radius);

}  // namespace kv::ui
