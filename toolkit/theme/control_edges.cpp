#include "toolkit/theme/control_edges.h"

#include "toolkit/theme/color_science/contrast.h"

namespace kv::ui {

FocusRingColors FocusRingColorsOf(const Theme& theme) {
  if (const auto& system = theme.systemContrast) return {system->highlight, system->highlightText};
  return {theme.components.focusRing.color, std::nullopt};
}

std::optional<Color> ContrastOutlineOf(const Theme& theme) {
  const auto& system = theme.systemContrast;
  if (!system) return std::nullopt;
  const double text = color::ContrastRatio(system->buttonText, theme.pageBackground);
  const double face = color::ContrastRatio(system->buttonFace, theme.pageBackground);
  return face > text ? system->buttonFace : system->buttonText;
}

}  // namespace kv::ui
