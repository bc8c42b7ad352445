/*
 * Reduces a control's flags to one veil opacity: the first set flag decides, nothing adds up.
 */
#include "toolkit/theme/state_layer.h"

namespace kv::ui {

float StateLayerOpacity(const StateLayerOpacities& opacities, InteractionState state) {
  if (state.pressed) return opacities.pressed;
  if (state.focused) return opacities.focus;
  if (state.hovered) return opacities.hover;
  return 0;
}

}  // namespace kv::ui
