/*
 * Sizes, paints and describes the shell around a button's content. Layout measures the child and
 * stores its offset on the child node, so it has to run before Paint, which draws from back to
 * front within the final bounds.
 */
#include "toolkit/material/button_frame.h"

#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/semantics.h"
#include "toolkit/material/focus_ring.h"
#include "toolkit/material/interaction_layers.h"
#include "toolkit/theme/control_edges.h"
#include "toolkit/theme/shape.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

bool ButtonFrame::Describe(const Node&, SemanticsInfo& info) const {
  info.role = SemanticsRole::Button;
  info.name = behaviour.tooltip;
  info.description = hint;
  info.mergesDescendants = true;
  return true;
}

Size ButtonFrame::Layout(Node& node, const Constraints& c) const {
  const Insets& p = look.padding;
  Size inner{};
  if (node.childCount() > 0) inner = node.child(0).Layout(c.Loosened().Deflated(p.horizontal(), p.vertical()));
  // The parent's constraints have the last word over the minimum size. With a minimum height of
  // 40, no vertical padding and a child 20 high, the child starts at (40 - 0 - 20) / 2 = 10.
  Size size{std::max(look.minimumSize.width, inner.width + p.horizontal()),
            std::max(look.minimumSize.height, inner.height + p.vertical())};
  size = c.Constrain(size);
  if (node.childCount() > 0) {
    // Content centred in what the padding leaves.
    node.child(0).offset = {p.left + (size.width - p.horizontal() - inner.width) / 2,
                            p.top + (size.height - p.vertical() - inner.height) / 2};
  }
  return size;
}

void ButtonFrame::Paint(const Node& node, PaintContext& paint) const {
  const Theme& theme = node.theme();
  const Rect box = node.localBounds();
  const float radius = ResolveCornerRadius(look.radius, box.width, box.height);
  const CornerRadii corners = CornerRadii::All(radius);

  if (look.container.a() > 0) paint->FillRoundedRect(box, corners, look.container);
  const bool ownOutline = look.outline.a() > 0 && look.outlineWidth > 0;
  // An outline supplied by the theme replaces the button's own, so only one is stroked. Its width
  // is at least 1 because a look without an outline keeps the default width of 0.
  if (const std::optional<Color> system = ContrastOutlineOf(theme, ownOutline ? look.outline : Color{0})) {
    paint->StrokeRoundedRect(box, corners, std::max(look.outlineWidth, 1.0f), *system);
  } else if (ownOutline) {
    paint->StrokeRoundedRect(box, corners, look.outlineWidth, look.outline);
  }

  // Drawn before the children, so the label stays on top of the state layers.
  if (behaviour.onPress) PaintInteractionLayers(node, paint, box, corners, look.content);

  node.PaintChildren(paint);

  if (node.interaction.focused) PaintFocusRing(paint, node, box, radius);
}

}  // namespace kv::ui
