/*
 * Paints press feedback in two passes, a tint over the whole shape and then a circle clipped to
 * it. Both come from the node's motion state read at the runtime's current time, so a paint keeps
 * nothing for the next one.
 */
#include "toolkit/material/interaction_layers.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

float RippleReach(Point origin, const Rect& shape) {
  const float dx = std::max(std::fabs(origin.x - shape.x), std::fabs(shape.right() - origin.x));
  const float dy = std::max(std::fabs(origin.y - shape.y), std::fabs(shape.bottom() - origin.y));
  // For a shape 100 by 40 at 0,0 and an origin of 30,10, dx is 70 and dy is 30, which gives a
  // reach of about 76.
  return std::sqrt(dx * dx + dy * dy);
}

void PaintInteractionLayers(const Node& node, PaintContext& paint, const Rect& shape, const CornerRadii& corners,
                            Color color) {
  const UiRuntime& runtime = node.runtime();
  const Theme& theme = runtime.theme();
  const TimePoint now = runtime.now();
  // The content colour's own alpha scales both layers, so a half-transparent content colour gives
  // half-strength feedback.
  const float alpha = color.a() / 255.0f;

  const float layer = node.motion.layer.At(now);
  if (layer > 0) paint->FillRoundedRect(shape, corners, color.WithOpacity(layer * alpha));

  if (!node.motion.ripple) return;
  const Ripple& ripple = *node.motion.ripple;
  const float presence = ripple.presence.At(now);
  if (!(presence > 0)) return;
  const auto& grow = theme.motion.rippleGrow;
  const float elapsed = std::chrono::duration<float, std::milli>(now - ripple.start).count();
  // A zero duration would divide by zero; it counts as a finished growth instead.
  const float t = grow.duration.count() > 0 ? elapsed / float(grow.duration.count()) : 1.0f;
  const float radius = RippleReach(ripple.origin, shape) * Ease(grow.easing, t);
  if (!(radius > 0)) return;
  paint->PushClipRoundedRect(shape, corners);
  paint->FillRoundedRect({ripple.origin.x - radius, ripple.origin.y - radius, 2 * radius, 2 * radius},
                         CornerRadii::All(radius), color.WithOpacity(theme.stateLayers.pressed * presence * alpha));
  paint->PopClip();
}

}  // namespace kv::ui
