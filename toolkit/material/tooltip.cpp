/*
 * Builds a tooltip's bubble as a themed panel around one text, and reports it to assistive
 * technology under that same text.
 */
#include "toolkit/material/tooltip.h"

#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/semantics.h"
#include "toolkit/material/surfaces.h"
#include "toolkit/material/text_view.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

ViewPtr TooltipBubble::build(BuildContext& context) const {
  const Theme& theme = context.theme();
  const auto& t = theme.components.tooltip;
  const auto& style = theme.type[t.textStyle];
  // Centres one line in the token height: height 24 and line height 16 give 4 above and below. A
  // taller line gives 0, not a negative inset.
  const float vertical = std::max(0.0f, (t.height - style.lineHeight) / 2);
  return Make<Panel>(theme[t.container], t.radius, Insets::Symmetric(t.padding, vertical),
                     Text(text, LookOf(style, theme[t.textColor])));
}

bool TooltipBubble::Describe(const Node&, SemanticsInfo& info) const {
  info.role = SemanticsRole::Tooltip;
  info.name = text;
  info.mergesDescendants = true;
  return true;
}

}  // namespace kv::ui
