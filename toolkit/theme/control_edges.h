#pragma once
// The colours of what shows where a control is: its keyboard focus ring and its outline.
// They come from the brand theme, or from the system's contrast theme while that is on;
// no other colour changes with it. While the contrast theme comes or goes, they are mixed
// between the two by how far it has come (Theme::systemContrastShown).
#include <optional>

#include "portable/raster/color.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

struct FocusRingColors {
  Color ring;
  // A thin line just inside the ring, in the contrast theme only: the highlight and its
  // text colour are a pair the user chose to stand apart, so one of the two reads on any
  // surface the ring passes over (the page is dark, a card may be light).
  std::optional<Color> inner;
};

FocusRingColors FocusRingColorsOf(const Theme& theme);

// The outline every control gets in the contrast theme (controls without one of their own
// included), and that replaces an outline's brand colour `own` (transparent for none); none
// otherwise. Of the system's two control colours it takes the one that stands further from
// the page background, which stays the brand's.
std::optional<Color> ContrastOutlineOf(const Theme& theme, Color own = Color{0});

}  // namespace kv::ui
