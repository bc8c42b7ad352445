#include "toolkit/material/page.h"

#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/layout/layout_views.h"
#include "toolkit/theme/theme.h"
#include "toolkit/material/snack_bar.h"

namespace kv::ui {

namespace {

class SnackBarSlotNode : public Node {
 public:
  using Node::Node;
  void Rebuild() override {
    needsBuild_ = false;
    const SnackBarEntry* current = runtime().shownSnackBar();
    // Keyed by the snack bar: the next one is a node of its own, announced as it appears.
    ReconcileChildren({current ? Make<Keyed>("snack-bar-" + std::to_string(current->id),
                                             Make<SnackBarView>(current->text, current->presence))
                               : nullptr});
  }

 protected:
  void OnMount() override { runtime().AddSnackBarListener(this); }
  void OnUnmount() override { runtime().RemoveSnackBarListener(this); }
};

}  // namespace

std::unique_ptr<Node> SnackBarSlot::CreateNode() const { return std::make_unique<SnackBarSlotNode>(nullptr); }

Size SnackBarSlot::Layout(Node& node, const Constraints& c) const {
  // Floating at the bottom of the body, centred, within the theme's width and margins.
  const Size area{c.maxWidth, c.maxHeight};
  const auto& tokens = node.theme().components.snackBar;
  const float margin = tokens.margin;
  if (node.childCount() > 0) {
    // As wide as its text needs, within the least and most a snack bar may take.
    const float maxWidth = std::max(0.0f, std::min(tokens.maxWidth, area.width - 2 * margin));
    const float minWidth = std::min(tokens.minWidth, maxWidth);
    Node& bar = node.child(0);
    Size s = bar.Layout({minWidth, maxWidth, 0, std::max(0.0f, area.height - 2 * margin)});
    bar.offset = {(area.width - s.width) / 2, area.height - margin - s.height};
  }
  return area;
}

ViewPtr MakePage(ViewPtr topBar, ViewPtr body, ViewPtr bottomBar) {
  auto overBody = Make<Stack>(Views{std::move(body), Make<SnackBarSlot>()}, Alignment::TopStart(), /*expand=*/true);
  return Column({std::move(topBar), Make<Flexible>(overBody), std::move(bottomBar)}, CrossAxis::Stretch);
}

}  // namespace kv::ui
