// Motion of pressable nodes: the state layers' fades and the press ripples.
#include <algorithm>
#include <cmath>

#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

void UiRuntime::InteractionChanged(Node* node) {
  if (!node) return;
  // A press shows as the ripple over the hover or focus layer, so the layer itself only
  // follows hover and focus: press and hover then look clearly apart.
  InteractionState shown = node->interaction;
  shown.pressed = false;
  frames_.Animate(node->motion.layer, StateLayerOpacity(theme_.stateLayers, shown), theme_.motion.stateLayer);
}

void UiRuntime::StartRipple(Node* node, Point at) {
  if (!node) return;
  const Point origin = node->GlobalOffset();
  Ripple ripple;
  ripple.origin = {at.x - origin.x, at.y - origin.y};
  // Reduced motion: the ripple is fully grown from the start.
  ripple.start = frames_.reducedMotion() ? now() - theme_.motion.rippleGrow.duration : now();
  node->motion.ripple = ripple;
  if (!frames_.reducedMotion()) frames_.AnimateUntil(now() + theme_.motion.rippleGrow.duration);
  RequestFrame();
}

void UiRuntime::ReleaseRipple(Node* node) {
  if (!node || !node->motion.ripple) return;
  Ripple& ripple = *node->motion.ripple;
  if (frames_.reducedMotion()) {
    node->motion.ripple.reset();
    RequestFrame();
    return;
  }
  // A quick click still shows the whole ripple: it fades once it has grown.
  const TimePoint grown = ripple.start + theme_.motion.rippleGrow.duration;
  frames_.AnimateUntil(ripple.presence.AnimateTo(0, theme_.motion.rippleFade, std::max(now(), grown)));
  RequestFrame();
}

}  // namespace kv::ui
