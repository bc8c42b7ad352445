/*
 * Builds the bar as a panel of fixed height around a row with one flexible cell per destination.
 * The selection is owned by the caller: a press only reports its index through onSelect, and the
 * look changes when a spec with another selected index is built. Each cell's node outlasts its
 * views and holds the indicator's growth, which painting turns into the pill's width and the
 * cross-fade of the two icons. Layout and painting take the pill's place from the same function,
 * so the icons stay centred on it.
 */
#include "toolkit/material/navigation_bar.h"

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/semantics.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/layout/layout_views.h"
#include "toolkit/material/focus_ring.h"
#include "toolkit/material/interaction_layers.h"
#include "toolkit/material/surfaces.h"
#include "toolkit/material/text_view.h"
#include "toolkit/theme/control_edges.h"
#include "toolkit/theme/shape.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

namespace {

// A destination's node keeps how far its indicator has grown (0 to 1) across rebuilds: it
// grows from the centre when the destination becomes the selected one.
class DestinationNode : public Node {
 public:
  using Node::Node;
  // Set without motion on mount and on deselection, animated on selection; Paint samples it at the
  // current time.
  AnimatedValue grown;
  // The selection last seen by the node. It is kept apart from the view's, which is already the
  // new one when OnViewChanged runs, so that the two can be compared.
  bool selected = false;

 protected:
  void OnMount() override;
  void OnViewChanged() override;
};

// One destination: pressable over its whole cell; paints the indicator, its state layer
// and the focus ring around the indicator. The icon changes from outlined to filled as the
// indicator grows: both are children (the outlined one first) and cross-fade.
class DestinationView : public View {
 public:
  DestinationView(Interaction behaviour, bool selected, ViewPtr icon, ViewPtr selectedIcon, ViewPtr label)
      : behaviour(std::move(behaviour)),
        selected(selected),
        icon(std::move(icon)),
        selectedIcon(std::move(selectedIcon)),
        label(std::move(label)) {}
  Interaction behaviour;
  bool selected;
  ViewPtr icon, selectedIcon, label;

  // Paint and the node's own callbacks cast between this view and DestinationNode without a check,
  // so the two types must stay paired here.
  std::unique_ptr<Node> CreateNode() const override { return std::make_unique<DestinationNode>(nullptr); }
  // Layout and Paint address the children by position: 0 is the outlined icon, 1 the filled one, 2
  // the label. A change of order here must be made there too.
  Views Children() const override { return {icon, selectedIcon, label}; }
  const Interaction* interaction() const override { return &behaviour; }
  bool Describe(const Node&, SemanticsInfo& info) const override {
    info.role = SemanticsRole::Tab;
    info.selected = selected;
    info.mergesDescendants = true;
    return true;
  }

  // An opacity layer is used only for values between 0 and 1. The push and the pop test the same
  // condition so that they stay balanced.
  static void PaintIcon(const Node& icon, PaintContext& paint, float opacity) {
    if (!(opacity > 0)) return;
    if (opacity < 1) paint->PushOpacity(opacity);
    icon.Paint(paint);
    if (opacity < 1) paint->PopOpacity();
  }

  // Depends on node.size.width, so the node's size must be set first. With a bar 80 high, an
  // indicator of 64 by 32, a gap of 4 and a line height of 16, the block is 52 high and starts at
  // 14; in a cell 100 wide the indicator starts at 18.
  Rect Indicator(const Node& node) const {
    // Indicator, gap and label sit centred in the bar's height.
    const Theme& theme = node.theme();
    const auto& n = theme.components.navigationBar;
    const float block = n.indicatorHeight + n.labelGap + theme.type[n.labelStyle].lineHeight;
    return {(node.size.width - n.indicatorWidth) / 2, (n.height - block) / 2, n.indicatorWidth, n.indicatorHeight};
  }

  Size Layout(Node& node, const Constraints& c) const override {
    const auto& n = node.theme().components.navigationBar;
    // The cell takes the full width offered, so it needs a bounded maxWidth.
    const Size size{c.maxWidth, n.height};
    // Stored before the return because Indicator reads it on the next line; otherwise the children
    // would be placed by the width of an earlier layout.
    node.size = size;
    const Rect ind = Indicator(node);
    // Both icons are centred in the same box, so they lie over each other while they cross-fade.
    for (size_t i = 0; i < 2; ++i) {
      Node& iconNode = node.child(i);
      Size is = iconNode.Layout(Constraints::Loose({ind.width, ind.height}));
      iconNode.offset = {ind.x + (ind.width - is.width) / 2, ind.y + (ind.height - is.height) / 2};
    }
    Node& labelNode = node.child(2);
    Size ls = labelNode.Layout(Constraints::Loose({size.width, size.height}));
    // The label hangs from the indicator's bottom edge and is centred by its measured width, not
    // by the indicator's.
    labelNode.offset = {(size.width - ls.width) / 2, ind.bottom() + n.labelGap};
    return size;
  }

  void Paint(const Node& node, PaintContext& paint) const override {
    const Theme& theme = node.theme();
    const Rect ind = Indicator(node);
    const float radius = ResolveCornerRadius(theme.components.navigationBar.indicatorRadius, ind.width, ind.height);
    const CornerRadii pill = CornerRadii::All(radius);
    const float grown = static_cast<const DestinationNode&>(node).grown.At(node.runtime().now());
    if (grown > 0) {
      // The pill widens from its centre at full height: at 0.25 of a width of 64 it is 16 wide and
      // starts 24 to the right of the full one's left edge.
      const float width = ind.width * grown;
      const Rect growing{ind.x + (ind.width - width) / 2, ind.y, width, ind.height};
      // The radius is resolved again for the current width, as the one for the full pill was
      // worked out from other dimensions.
      paint->FillRoundedRect(growing, CornerRadii::All(ResolveCornerRadius(theme.components.navigationBar.indicatorRadius,
                                                                           growing.width, growing.height)),
                             theme[theme.components.navigationBar.indicator]);
    }
    // In the contrast theme the selected destination's indicator is outlined too.
    if (const std::optional<Color> system = ContrastOutlineOf(theme); system && selected) {
      paint->StrokeRoundedRect(ind, pill, 1.0f, *system);
    }
    const auto& s = node.interaction;
    // The layers use the full indicator and not the growing one, so an unselected cell shows hover
    // and ripple at full size too. The ripple is clipped to the pill although the whole cell can
    // be pressed.
    PaintInteractionLayers(node, paint, ind, pill, theme[ColorRole::kOnSurface]);
    // The two opacities add up to 1, so at rest just one icon is painted.
    PaintIcon(node.child(0), paint, 1 - grown);
    PaintIcon(node.child(1), paint, grown);
    node.child(2).Paint(paint);
    // Painted last so that neither the layers nor the icons cover the ring.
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

// Carries the spec and names the tab list; the cells are made anew from the spec on each build,
// while their nodes carry the animation.
class NavigationBarView : public StatelessView {
 public:
  explicit NavigationBarView(NavigationBarSpec options) : options(std::move(options)) {}
  NavigationBarSpec options;

  bool Describe(const Node&, SemanticsInfo& info) const override {
    info.role = SemanticsRole::TabList;
    info.name = options.label;
    return true;
  }

  ViewPtr build(BuildContext& context) const override {
    const Theme& theme = context.theme();
    const auto& n = theme.components.navigationBar;
    Views cells;
    for (size_t i = 0; i < options.destinations.size(); ++i) {
      const auto& d = options.destinations[i];
      // An index outside the list, such as -1, matches no cell and leaves the bar without a
      // selection.
      const bool selected = int(i) == options.selected;
      // The callback and the index are captured by value, so the press handler does not depend on
      // this view staying alive. An empty callback makes the press do nothing.
      auto onSelect = options.onSelect;
      const int index = int(i);
      Interaction press{[onSelect, index] {
                          if (onSelect) onSelect(index);
                        },
                        "", true};
      ViewPtr icon = Icon(d.icon, n.iconSize, theme[n.iconColor]);
      ViewPtr selectedIcon = Icon(d.selectedIcon, n.iconSize, theme[n.selectedIconColor]);
      // The label's colour follows the selection at once, unlike the icons, which fade with the
      // indicator.
      ViewPtr label = Text(d.label, LookOf(theme.type[n.labelStyle], theme[selected ? n.selectedLabelColor : n.labelColor]),
                           TextAlign::Center);
      cells.push_back(Make<Flexible>(Make<DestinationView>(std::move(press), selected, icon, selectedIcon, label)));
    }
    return Make<Panel>(theme[n.container], 0.0f, Insets{},
                       Make<SizedBox>(std::nullopt, n.height,
                                      Make<DestinationRow>(Make<Flex>(Flex::Direction::Horizontal, std::move(cells),
                                                                      CrossAxis::Stretch, MainAxis::Start, false))));
  }
};

// A cell that is mounted already selected shows its full indicator straight away, without growing.
void DestinationNode::OnMount() {
  selected = static_cast<const DestinationView&>(view()).selected;
  grown.JumpTo(selected ? 1 : 0);
}

// Other changes to the view, such as a new label, return early and leave a running growth
// undisturbed.
void DestinationNode::OnViewChanged() {
  const bool now = static_cast<const DestinationView&>(view()).selected;
  if (now == selected) return;
  selected = now;
  // The new destination's indicator grows; the old one's goes at once.
  if (now) runtime().Animate(grown, 1, theme().motion.indicator);
  else grown.JumpTo(0);
}

}  // namespace

ViewPtr NavigationBar(NavigationBarSpec options) { return Make<NavigationBarView>(std::move(options)); }

}  // namespace kv::ui
