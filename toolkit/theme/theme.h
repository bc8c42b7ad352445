#pragma once
// The theme a toolkit tree is painted with: every colour, text style, size and duration a
// component needs.
#include <chrono>
#include <optional>

#include "portable/raster/color.h"
#include "toolkit/theme/color_scheme.h"
#include "toolkit/theme/component_tokens.h"
#include "toolkit/theme/motion.h"
#include "toolkit/theme/state_layer.h"
#include "toolkit/theme/system_contrast.h"
#include "toolkit/theme/type_scale.h"

namespace kv::ui {

struct Theme {
  ColorScheme colors;
  TypeScale type;
  Color pageBackground{0xFF000000};                    // behind every page
  std::chrono::milliseconds themeChangeDuration{200};  // cross-fade when the theme is replaced
  StateLayerOpacities stateLayers;
  ComponentTokens components;
  MotionTokens motion;
  // The system's contrast theme while it is on: focus rings and control outlines take
  // their colours from it (control_edges.h). The runtime sets it; applications do not.
  std::optional<SystemContrast> systemContrast;
  // How far those colours have come in, 0 to 1: the runtime eases it over
  // themeChangeDuration when the contrast theme is turned on or off while running.
  float systemContrastShown = 1;

  Color operator[](ColorRole role) const { return colors[role]; }
  const TextStyleSpec& operator[](TypeRole role) const { return type[role]; }
};

// The dark theme generated from seed with the tonal-spot scheme. primaryOverride replaces
// only the primary role (its on-/container roles keep their generated tones). The focus
// ring takes the secondary palette at its token's tone.
Theme MakeDarkTheme(Color seed, std::optional<Color> primaryOverride, Color pageBackground);

}  // namespace kv::ui
