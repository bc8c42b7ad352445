#include "toolkit/material/dialog.h"

#include "toolkit/core/node.h"
#include "toolkit/core/semantics.h"
#include "toolkit/layout/layout_views.h"
#include "toolkit/material/buttons.h"
#include "toolkit/material/surfaces.h"
#include "toolkit/material/text_view.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

namespace {

// A dialog's title heads it as a section of the window, below the page's own top heading.
constexpr int kTitleLevel = 2;

class DialogView : public StatelessView {
 public:
  explicit DialogView(DialogOptions options) : options(std::move(options)) {}
  DialogOptions options;

  ViewPtr build(BuildContext& context) const override {
    const Theme& theme = context.theme();
    const auto& d = theme.components.dialog;
    Views actions;
    for (const auto& a : options.actions) {
      if (!actions.empty()) actions.push_back(HorizontalGap(d.actionGap));
      ButtonSpec b;
      b.label = a.label;
      b.onPress = a.onPress;
      actions.push_back(TextButton(std::move(b)));
    }
    return Make<Panel>(
        theme[d.container], d.radius, Insets::All(d.padding),
        Column({HeadingText(options.title, LookOf(theme.type[d.titleStyle], theme[d.titleColor]), kTitleLevel),
                Gap(d.titleGap),
                Text(options.text, LookOf(theme.type[d.textStyle], theme[d.textColor])), Gap(d.actionsGap),
                Make<Flex>(Flex::Direction::Horizontal, std::move(actions), CrossAxis::Center, MainAxis::End, false)},
               CrossAxis::Stretch));
  }

  // A modal window named by its title and described by its text, which a reader says as
  // the dialog appears; the title (a heading), the text and the actions are its children.
  bool Describe(const Node&, SemanticsInfo& info) const override {
    info.role = SemanticsRole::Dialog;
    info.name = options.title;
    info.description = options.text;
    info.modal = true;
    return true;
  }
};

}  // namespace

ViewPtr Dialog(DialogOptions options) { return Make<DialogView>(std::move(options)); }

}  // namespace kv::ui
