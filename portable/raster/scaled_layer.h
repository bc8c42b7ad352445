#pragma once
// A group layer composited scaled (DisplayList::PushScaledGroup): the layer is drawn at
// full size, then resampled into where the scale puts it.
#include "portable/raster/coverage.h"
#include "portable/raster/draw_command.h"

namespace kv {

// How a group's push composites its layer, in device pixels.
struct LayerTransform {
  float scale = 1;     // 1: unscaled
  Point centre;        // the fixed point of the scale
  bool drawable = true;  // false: a scale that is not finite and positive, or a centre off every finite place
};

// For `push` drawn at `offset` (logical) and device `scale`.
LayerTransform LayerTransformOf(const draw::PushGroup& push, Point offset, float scale);

// Where a layer covering `bounds` lands when each point p goes to centre + (p - centre) *
// scale. Worked in double, so scale 1 gives `bounds` exactly. Valid for a finite, positive
// scale and coordinates within ±2^24.
Rect ScaledPlacement(const IntRect& bounds, float scale, Point centre);

// The pixels that placement touches (empty for an empty `bounds`).
IntRect ScaledPixelBounds(const IntRect& bounds, float scale, Point centre);

}  // namespace kv
