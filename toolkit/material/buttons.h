#pragma once
// Material buttons: filled (optionally with a leading icon), outlined, text and icon
// buttons, each pressable by mouse and keyboard, with hover, press and focus states.
#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/layout/insets.h"
#include "toolkit/material/icon_view.h"

namespace kv::ui {

struct ButtonSpec {
  std::string label;
  std::optional<IconGlyph> icon;     // leading icon (filled buttons)
  std::function<void()> onPress;     // empty: disabled
  std::optional<Insets> padding;     // the style's own padding when unset
  std::string tooltip;
  // Said by assistive technology after the label: what pressing does beyond it (that a
  // button opens the browser, say).
  std::string hint;
};

ViewPtr FilledButton(ButtonSpec options);
ViewPtr OutlinedButton(ButtonSpec options);
ViewPtr TextButton(ButtonSpec options);
ViewPtr IconButton(IconGlyph icon, std::string tooltip, std::function<void()> onPress);

}  // namespace kv::ui
