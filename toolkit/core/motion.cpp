// Motion in the runtime: transitions on the clock, the state layers' fades and the press
// ripples of pressable nodes, and dropping overlay layers once their exit has ended.
#include <algorithm>
#include <cmath>

#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

void UiRuntime::Animate(AnimatedValue& value, float target, const Transition& transition) {
  if (reducedMotion_) {
    if (value.target() != target || value.Running(now())) value.JumpTo(target);
  } else {
    AnimateUntil(value.AnimateTo(target, transition, now()));
  }
  RequestFrame();
}

void UiRuntime::InteractionChanged(Node* node) {
  if (!node) return;
  // A press shows as the ripple over the hover or focus layer, so the layer itself only
  // follows hover and focus: press and hover then look clearly apart.
  InteractionState shown = node->interaction;
  shown.pressed = false;
  Animate(node->motion.layer, StateLayerOpacity(theme_.stateLayers, shown), theme_.motion.stateLayer);
}

void UiRuntime::StartRipple(Node* node, Point at) {
  if (!node) return;
  const Point origin = node->GlobalOffset();
  Ripple ripple;
  ripple.origin = {at.x - origin.x, at.y - origin.y};
  // Reduced motion: the ripple is fully grown from the start.
  ripple.start = reducedMotion_ ? now() - theme_.motion.rippleGrow.duration : now();
  node->motion.ripple = ripple;
  if (!reducedMotion_) AnimateUntil(now() + theme_.motion.rippleGrow.duration);
  RequestFrame();
}

void UiRuntime::ReleaseRipple(Node* node) {
  if (!node || !node->motion.ripple) return;
  Ripple& ripple = *node->motion.ripple;
  if (reducedMotion_) {
    node->motion.ripple.reset();
    RequestFrame();
    return;
  }
  // A quick click still shows the whole ripple: it fades once it has grown.
  const TimePoint grown = ripple.start + theme_.motion.rippleGrow.duration;
  AnimateUntil(ripple.presence.AnimateTo(0, theme_.motion.rippleFade, std::max(now(), grown)));
  RequestFrame();
}

void UiRuntime::DropEndedLayers() {
  const TimePoint t = now();
  const size_t closing = closingDialogs_.size();
  std::erase_if(closingDialogs_, [t](const auto& d) { return !d->presence->Running(t); });
  bool changed = closing != closingDialogs_.size();
  if (leavingTooltip_ && !leavingTooltip_->presence->Running(t)) {
    leavingTooltip_.reset();
    changed = true;
  }
  if (changed && app_) ReplaceRootView();
}

}  // namespace kv::ui
