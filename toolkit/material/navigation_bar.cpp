#include "toolkit/material/navigation_bar.h"

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/layout/layout_views.h"
#include "toolkit/material/focus_ring.h"
#include "toolkit/material/surfaces.h"
#include "toolkit/material/text_view.h"
#include "toolkit/theme/control_edges.h"
#include "toolkit/theme/shape.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

namespace {

// One destination: pressable over its whole cell; paints the indicator, its state layer
// and the focus ring around the indicator.
class DestinationView : public View {
 public:
  DestinationView(Interaction behaviour, bool selected, ViewPtr icon, ViewPtr label)
      : behaviour(std::move(behaviour)), selected(selected), icon(std::move(icon)), label(std::move(label)) {}
  Interaction behaviour;
  bool selected;
  ViewPtr icon, label;

  Views Children() const override { return {icon, label}; }
  const Interaction* interaction() const override { return &behaviour; }

  Rect Indicator(const Node& node) const {
    // Indicator, gap and label sit centred in the bar's height.
    const Theme& theme = node.theme();
    const auto& n = theme.components.navigationBar;
    const float block = n.indicatorHeight + n.labelGap + theme.type[n.labelStyle].lineHeight;
    return {(node.size.width - n.indicatorWidth) / 2, (n.height - block) / 2, n.indicatorWidth, n.indicatorHeight};
  }

  Size Layout(Node& node, const Constraints& c) const override {
    const auto& n = node.theme().components.navigationBar;
    const Size size{c.maxWidth, n.height};
    node.size = size;
    const Rect ind = Indicator(node);
    Node& iconNode = node.child(0);
    Size is = iconNode.Layout(Constraints::Loose({ind.width, ind.height}));
    iconNode.offset = {ind.x + (ind.width - is.width) / 2, ind.y + (ind.height - is.height) / 2};
    Node& labelNode = node.child(1);
    Size ls = labelNode.Layout(Constraints::Loose({size.width, size.height}));
    labelNode.offset = {(size.width - ls.width) / 2, ind.bottom() + n.labelGap};
    return size;
  }

  void Paint(const Node& node, PaintContext& paint) const override {
    const Theme& theme = node.theme();
    const Rect ind = Indicator(node);
    const float radius = ResolveCornerRadius(theme.components.navigationBar.indicatorRadius, ind.width, ind.height);
    const CornerRadii pill = CornerRadii::All(radius);
    if (selected) paint->FillRoundedRect(ind, pill, theme[theme.components.navigationBar.indicator]);
    // In the contrast theme the selected destination's indicator is outlined too.
    if (const std::optional<Color> system = ContrastOutlineOf(theme); system && selected) {
      paint->StrokeRoundedRect(ind, pill, 1.0f, *system);
    }
    const auto& s = node.interaction;
    const float layer = StateLayerOpacity(theme.stateLayers, s);
    if (layer > 0) paint->FillRoundedRect(ind, pill, theme[ColorRole::kOnSurface].WithOpacity(layer));
    node.PaintChildren(paint);
    if (s.focused) PaintFocusRing(paint, node, ind, radius);
  }
};

// The row of destinations: one choice among them, so the arrow keys move between them.
class DestinationRow : public View {
 public:
  explicit DestinationRow(ViewPtr row) : row(std::move(row)) {}
  ViewPtr row;
  Views Children() const override { return {row}; }
  bool groupsChoices() const override { return true; }
};

class NavigationBarView : public StatelessView {
 public:
  explicit NavigationBarView(NavigationBarSpec options) : options(std::move(options)) {}
  NavigationBarSpec options;

  ViewPtr build(BuildContext& context) const override {
    const Theme& theme = context.theme();
    const auto& n = theme.components.navigationBar;
    Views cells;
    for (size_t i = 0; i < options.destinations.size(); ++i) {
      const auto& d = options.destinations[i];
      const bool selected = int(i) == options.selected;
      auto onSelect = options.onSelect;
      const int index = int(i);
      Interaction press{[onSelect, index] {
                          if (onSelect) onSelect(index);
                        },
                        "", true};
      ViewPtr icon = Icon(selected ? d.selectedIcon : d.icon, n.iconSize,
                          theme[selected ? n.selectedIconColor : n.iconColor]);
      ViewPtr label = Text(d.label, LookOf(theme.type[n.labelStyle], theme[selected ? n.selectedLabelColor : n.labelColor]),
                           TextAlign::Center);
      cells.push_back(Make<Flexible>(Make<DestinationView>(std::move(press), selected, icon, label)));
    }
    return Make<Panel>(theme[n.container], 0.0f, Insets{},
                       Make<SizedBox>(std::nullopt, n.height,
                                      Make<DestinationRow>(Make<Flex>(Flex::Direction::Horizontal, std::move(cells),
                                                                      CrossAxis::Stretch, MainAxis::Start, false))));
  }
};

}  // namespace

ViewPtr NavigationBar(NavigationBarSpec options) { return Make<NavigationBarView>(std::move(options)); }

}  // namespace kv::ui
