#pragma once
// The bottom navigation bar: destinations with an icon, a selected icon and a label;
// the selected one sits on a pill-shaped indicator.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/material/icon_view.h"

namespace kv::ui {

struct NavigationDestination {
  IconGlyph icon;
  IconGlyph selectedIcon;
  std::string label;
};

struct NavigationBarSpec {
  std::vector<NavigationDestination> destinations;
  int selected = 0;
  std::function<void(int)> onSelect;
  std::string label;  // the tab list's name for assistive technology
};

ViewPtr NavigationBar(NavigationBarSpec options);

}  // namespace kv::ui
