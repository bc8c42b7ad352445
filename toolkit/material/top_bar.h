#pragma once
// The small top app bar: a leading view, a title and trailing action buttons.
#include <optional>
#include <string>

#include "portable/raster/color.h"
#include "toolkit/core/view.h"

namespace kv::ui {

struct TopBarSpec {
  ViewPtr leading;
  std::string title;
  Views actions;
  std::optional<Color> background;  // the theme's surface when unset
};

ViewPtr TopBar(TopBarSpec options);

}  // namespace kv::ui
