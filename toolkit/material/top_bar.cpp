/*
 * Lays a bar out as one row on a coloured panel: a leading slot or a plain gap, the title, the
 * actions and a closing gap. TopBar only wraps the spec in a view; build assembles the row from
 * the theme's tokens.
 */
#include "toolkit/material/top_bar.h"

#include "toolkit/core/node.h"
#include "toolkit/layout/layout_views.h"
#include "toolkit/material/surfaces.h"
#include "toolkit/material/text_view.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

namespace {

class TopBarView : public StatelessView {
 public:
  explicit TopBarView(TopBarSpec options) : options(std::move(options)) {}
  TopBarSpec options;

  ViewPtr build(BuildContext& context) const override {
    const Theme& theme = context.theme();
    const auto& t = theme.components.topAppBar;
    TextLook title = LookOf(theme.type[t.titleStyle], theme[t.titleColor]);
    // The bar's own weight and letter spacing replace whatever LookOf set from the type style.
    title.weight = t.titleWeight;
    title.letterSpacing = t.titleLetterSpacing;

    Views row;
    // The leading slot has its own fixed width, so the edge gap is added only without one.
    if (options.leading) row.push_back(Make<SizedBox>(t.leadingWidth, t.height, options.leading));
    else row.push_back(HorizontalGap(t.edgePadding));
    row.push_back(Make<Flexible>(Make<Align>(Alignment::CenterStart(), Text(options.title, title))));
    for (const auto& action : options.actions) row.push_back(action);
    row.push_back(HorizontalGap(t.edgePadding));

    return Make<Panel>(options.background.value_or(theme[ColorRole::kSurface]), 0.0f, Insets{},
                       Make<SizedBox>(std::nullopt, t.height, Row(std::move(row), CrossAxis::Center)));
  }
};

}  // namespace

ViewPtr TopBar(TopBarSpec options) { return Make<TopBarView>(std::move(options)); }

}  // namespace kv::ui
