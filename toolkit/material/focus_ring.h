#pragma once
// The keyboard focus ring: drawn outside a control's rounded shape, with a gap, so that it
// reads on whatever surface the control sits on.
#include "portable/raster/geometry.h"

namespace kv::ui {

class Node;
class PaintContext;

// `shape` is the control's rounded rectangle in `node`'s coordinates, with corner `radius`.
void PaintFocusRing(PaintContext& paint, const Node& node, Rect shape, float radius);

}  // namespace kv::ui
