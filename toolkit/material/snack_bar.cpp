/*
 * Builds a padded panel around one text, then paints it faded and shifted by a single presence
 * value. The same text is given as the name for assistive technology.
 */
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
  // With a minimum height of 48 and a line height of 20, the padding is 14 above and below; a
  // second line makes the panel 68 high.
  return Make<Panel>(theme[s.container], s.radius, Insets::Symmetric(s.padding, vertical), Text(text, look));
}

void SnackBarView::Paint(const Node& node, PaintContext& paint) const {
  const float shown = presence ? std::clamp(presence->At(node.runtime().now()), 0.0f, 1.0f) : 1.0f;
  if (!(shown > 0)) return;
  // At a presence of 0.75 and an offset of 16 the bar sits 4 below its place, and reaches it at 1.
  const float sink = (1 - shown) * node.theme().components.snackBar.enterOffset;
  if (sink != 0) paint.PushTranslation(0, sink);
  if (shown < 1) paint->PushOpacity(shown);
  node.PaintChildren(paint);
  // The layers are popped in the reverse order of their pushes, under the same conditions.
  if (shown < 1) paint->PopOpacity();
  if (sink != 0) paint.PopTranslation();
}

bool SnackBarView::Describe(const Node&, SemanticsInfo& info) const {
  info.role = SemanticsRole::Status;
  info.name = text;
  info.mergesDescendants = true;
  return true;
}

}  // namespace kv::ui
