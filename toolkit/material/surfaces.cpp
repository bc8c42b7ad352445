/*
 * Sizes and paints simple boxes from the node's own bounds, with children painted after the fill
 * or inside the clip.
 */
#include "toolkit/material/surfaces.h"

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"

namespace kv::ui {

Size Panel::Layout(Node& node, const Constraints& c) const {
  Size inner{};
  if (node.childCount() > 0) {
    // The padding is taken off before the child is measured and added back to the result: with 12
    // on each side, a maximum of 200 leaves the child 176.
    inner = node.child(0).Layout(c.Deflated(padding.horizontal(), padding.vertical()));
    node.child(0).offset = {padding.left, padding.top};
  }
  return {inner.width + padding.horizontal(), inner.height + padding.vertical()};
}

void Panel::Paint(const Node& node, PaintContext& paint) const {
  paint->FillRoundedRect(node.localBounds(), CornerRadii::All(radius), color);
  node.PaintChildren(paint);
}

Size VerticalGradient::Layout(Node&, const Constraints& c) const {
  // An unbounded axis has no finite space to fill, so it falls back to the minimum.
  return {c.HasBoundedWidth() ? c.maxWidth : c.minWidth, c.HasBoundedHeight() ? c.maxHeight : c.minHeight};
}

void VerticalGradient::Paint(const Node& node, PaintContext& paint) const {
  const Rect box = node.localBounds();
  paint->FillLinearGradient(box, {box.x, box.y}, {box.x, box.bottom()}, stops);
}

void RoundedClip::Paint(const Node& node, PaintContext& paint) const {
  paint->PushClipRoundedRect(node.localBounds(), CornerRadii::All(radius));
  node.PaintChildren(paint);
  // Without the pop, the clip would also cut what is painted after this node.
  paint->PopClip();
}

}  // namespace kv::ui
