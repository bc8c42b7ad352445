/*
 * Chooses the focus ring and outline colours, moving from brand to system contrast colours by
 * systemContrastShown; without a contrast theme the ring is the brand's alone.
 */
#include "toolkit/theme/control_edges.h"

#include "toolkit/theme/color_science/contrast.h"
#include "toolkit/theme/color_science/mix.h"

namespace kv::ui {

FocusRingColors FocusRingColorsOf(const Theme& theme) {
  const Color brand = theme.components.focusRing.color;
  const auto& system = theme.systemContrast;
  if (!system) return {brand, std::nullopt};
  const float shown = theme.systemContrastShown;
  // The brand ring has no inner line to mix from, so this one fades in through opacity.
  return {color::Mix(brand, system->highlight, shown), system->highlightText.WithOpacity(shown)};
}

std::optional<Color> ContrastOutlineOf(const Theme& theme, Color own) {
  const auto& system = theme.systemContrast;
  if (!system) return std::nullopt;
  const double text = color::ContrastRatio(system->buttonText, theme.pageBackground);
  const double face = color::ContrastRatio(system->buttonFace, theme.pageBackground);
  // At equal ratios buttonText is taken.
  return color::Mix(own, face > text ? system->buttonFace : system->buttonText, theme.systemContrastShown);
}

}  // namespace kv::ui
