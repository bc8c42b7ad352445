#include "toolkit/material/snack_bar.h"

#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/semantics.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/layout/layout_views.h"
#include "toolkit/material/surfaces.h"
#include "toolkit/material/text_view.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

ViewPtr SnackBarView::build(BuildContext& context) const {
  const Theme& theme = context.theme();
  const auto& s = theme.components.snackBar;
  const TextLook look = LookOf(theme.type[s.textStyle], theme[s.textColor]);
  // Vertical padding that makes one line of text exactly the minimum height.
  const float vertical = std::max(0.0f, (s.minHeight - theme.type[s.textStyle].lineHeight) / 2);
  return Make<Panel>(theme[s.container], s.radius, Insets::Symmetric(s.padding, vertical), Text(text, look));
}

void SnackBarView::Paint(const Node& node, PaintContext& paint) const {
  const float elapsed = float(std::chrono::duration_cast<Milliseconds>(node.runtime().now() - shownAt).count());
  const float fade = std::clamp(elapsed / float(node.theme().components.snackBar.fadeIn.count()), 0.0f, 1.0f);
  if (fade < 1) paint->PushOpacity(fade);
  node.PaintChildren(paint);
  if (fade < 1) paint->PopOpacity();
}

bool SnackBarView::Describe(const Node&, SemanticsInfo& info) const {
  info.role = SemanticsRole::Status;
  info.name = text;
  info.mergesDescendants = true;
  return true;
}

}  // namespace kv::ui
