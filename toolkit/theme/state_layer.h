#pragma once
// State layers: a translucent veil of the content colour over a container that shows the
// control is hovered, focused or pressed.

namespace kv::ui {

struct StateLayerOpacities {
  float hover = 0.08f;
  float focus = 0.10f;
  float pressed = 0.10f;
};

struct InteractionState {
  bool hovered = false;
  bool focused = false;
  bool pressed = false;
};

// Opacity of the layer for a control's state, 0 when idle. Only one layer shows: pressed
// wins over focused, focused over hovered.
float StateLayerOpacity(const StateLayerOpacities& opacities, InteractionState state);

}  // namespace kv::ui
