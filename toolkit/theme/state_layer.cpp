#include "toolkit/theme/state_layer.h"

#include <algorithm>
#include <cmath>

namespace kv::ui {

float StateLayerOpacity(const StateLayerOpacities& opacities, InteractionState state) {
  if (state.pressed) return opacities.pressed;
  if (state.focused) return opacities.focus;
  if (state.hovered) return opacities.hover;
  return 0;
}

Color ComposeStateLayer(Color container, Color content, float opacity) {
  double layerAlpha = content.a() / 255.0 * std::clamp(double(opacity), 0.0, 1.0);
  double baseAlpha = container.a() / 255.0;
  double outAlpha = layerAlpha + baseAlpha * (1.0 - layerAlpha);
  if (outAlpha <= 0) return Color{0};
  auto channel = [&](uint8_t layer, uint8_t base) {
    double value = (layer * layerAlpha + base * baseAlpha * (1.0 - layerAlpha)) / outAlpha;
    return uint8_t(std::lround(std::clamp(value, 0.0, 255.0)));
  };
  return Color::FromArgb(uint8_t(std::lround(outAlpha * 255.0)),
                         channel(content.r(), container.r()), channel(content.g(), container.g()),
                         channel(content.b(), container.b()));
}

}  // namespace kv::ui
