/*
 * Turns theme tokens and a caller's options into a ButtonLook and hands it to ButtonFrame, which
 * does the layout, painting and semantics. The public functions only pick a view and a style; the
 * look is worked out in build, where the context gives access to the theme.
 */
#include "toolkit/material/buttons.h"

#include "toolkit/core/node.h"
#include "toolkit/layout/layout_views.h"
#include "toolkit/material/button_frame.h"
#include "toolkit/material/text_view.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

namespace {

enum class Style { Filled, Outlined, Text };

// Colours come from the theme when the button is built, so it is a composite view.
class MaterialButton : public StatelessView {
 public:
  MaterialButton(Style style, ButtonSpec options) : style(style), options(std::move(options)) {}
  Style style;
  ButtonSpec options;

  ViewPtr build(BuildContext& context) const override {
    const Theme& theme = context.theme();
    const auto& tokens = theme.components;
    // Starts at the filled tokens, so that case leaves it alone while the others repoint it. The
    // code after the switch reads the shared metrics through it, and colours a case doesn't set
    // keep ButtonLook's defaults.
    const ButtonTokens* t = &tokens.filledButton;
    ButtonLook look;
    switch (style) {
      case Style::Filled:
        look.container = theme[tokens.filledButton.container];
        look.content = theme[tokens.filledButton.labelColor];
        break;
      case Style::Outlined:
        t = &tokens.outlinedButton;
        look.content = theme[tokens.outlinedButton.labelColor];
        look.outline = theme[tokens.outlinedButton.outlineColor];
        look.outlineWidth = tokens.outlinedButton.outlineWidth;
        break;
      case Style::Text:
        t = &tokens.textButton;
        look.content = theme[tokens.textButton.labelColor];
        break;
    }
    look.radius = t->radius;
    // The vertical padding is 0 because the height comes from the minimum size below. A caller's
    // padding replaces all four sides, including the narrower or wider icon side.
    look.padding = options.icon ? Insets{t->iconSidePadding, 0, t->horizontalPadding, 0}
                             : Insets{t->horizontalPadding, 0, t->horizontalPadding, 0};
    if (options.padding) look.padding = *options.padding;
    look.minimumSize = {0, t->height};

    // Label and icon both take look.content, so the switch must have set it by now.
    ViewPtr label = Text(options.label, LookOf(theme.type[t->labelStyle], look.content), TextAlign::Center);
    ViewPtr content = label;
    if (options.icon) {
      content = Row({Icon(*options.icon, t->iconSize, look.content), HorizontalGap(t->iconGap), label});
    }
    return Make<ButtonFrame>(Interaction{options.onPress, options.tooltip, true}, look, content, options.hint);
  }
};

class MaterialIconButton : public StatelessView {
 public:
  MaterialIconButton(IconGlyph icon, std::string tooltip, std::function<void()> onPress)
      : icon(icon), tooltip(std::move(tooltip)), onPress(std::move(onPress)) {}
  IconGlyph icon;
  std::string tooltip;
  std::function<void()> onPress;

  ViewPtr build(BuildContext& context) const override {
    const Theme& theme = context.theme();
    const auto& t = theme.components.iconButton;
    ButtonLook look;
    look.content = theme[t.iconColor];
    look.radius = t.radius;
    // A square with no padding: at size 40 with an icon of 24, ButtonFrame centres the icon with 8
    // on each side.
    look.minimumSize = {t.size, t.size};
    // There is no text inside, so the tooltip is what ButtonFrame::Describe reports as the
    // button's name; the hint stays empty.
    return Make<ButtonFrame>(Interaction{onPress, tooltip, true}, look, Icon(icon, t.iconSize, look.content));
  }
};

}  // namespace

ViewPtr FilledButton(ButtonSpec options) { return Make<MaterialButton>(Style::Filled, std::move(options)); }
ViewPtr OutlinedButton(ButtonSpec options) { return Make<MaterialButton>(Style::Outlined, std::move(options)); }
ViewPtr TextButton(ButtonSpec options) { return Make<MaterialButton>(Style::Text, std::move(options)); }
ViewPtr IconButton(IconGlyph icon, std::string tooltip, std::function<void()> onPress) {
  return Make<MaterialIconButton>(icon, std::move(tooltip), std::move(onPress));
}

}  // namespace kv::ui
