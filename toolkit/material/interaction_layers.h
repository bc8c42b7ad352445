#pragma once
// The feedback a pressable node draws over its container: the state layer (hover, focus),
// fading as the runtime moves it, and the ripple of a press, growing from where it landed
// and clipped to the control's shape.
#include "portable/raster/color.h"
#include "portable/raster/geometry.h"

namespace kv::ui {

class Node;
class PaintContext;

// `shape` is in the node's coordinates; `color` is the content colour the layers are made of.
void PaintInteractionLayers(const Node& node, PaintContext& paint, const Rect& shape, const CornerRadii& corners,
                            Color color);

// The radius a ripple from `origin` needs to cover all of `shape` (its farthest corner).
float RippleReach(Point origin, const Rect& shape);

}  // namespace kv::ui
