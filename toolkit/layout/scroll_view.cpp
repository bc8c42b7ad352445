#include "toolkit/layout/scroll_view.h"

#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/scroll_state.h"
#include "toolkit/core/ui_runtime.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

Size ScrollView::Layout(Node& node, const Constraints& c) const {
  auto& state = node.Local<ScrollState>();
  const float width = c.HasBoundedWidth() ? c.maxWidth : c.minWidth;
  const float height = c.HasBoundedHeight() ? c.maxHeight : c.minHeight;
  float content = 0;
  if (node.childCount() > 0) content = node.child(0).Layout({width, width, 0, kUnbounded}).height;
  state.contentExtent = content;
  state.viewportExtent = height;
  state.offset = std::clamp(state.offset, 0.0f, std::max(0.0f, content - height));
  if (node.childCount() > 0) node.child(0).offset = {0, -state.offset};
  return {width, height};
}

void ScrollView::Paint(const Node& node, PaintContext& paint) const {
  const Rect box = node.localBounds();
  // Only the ends clip: a focus ring around a full-width item reaches past the sides.
  const auto& ring = node.theme().components.focusRing;
  const float reach = ring.offset + ring.width;
  paint->PushClipRect({-reach, 0, box.width + 2 * reach, box.height});
  node.PaintChildren(paint);
  paint->PopClip();

  // The scrollbar: a thin rounded thumb at the right edge, only when there is more to see.
  const auto& state = const_cast<Node&>(node).Local<ScrollState>();
  if (state.contentExtent > state.viewportExtent + 0.5f && state.viewportExtent > 0) {
    const auto& theme = node.theme();
    const auto& bar = theme.components.scrollbar;
    const float track = box.height - 2 * bar.margin;
    const float thumb = std::max(bar.minThumb, track * state.viewportExtent / state.contentExtent);
    const float travel = track - thumb;
    const float y = bar.margin +
                    travel * state.offset / std::max(1.0f, state.contentExtent - state.viewportExtent);
    const float w = bar.thickness;
    paint->FillRoundedRect({box.width - w - bar.margin, y, w, thumb}, CornerRadii::All(w / 2),
                           theme[bar.color].WithOpacity(bar.opacity));
  }
}

Size SafeArea::Layout(Node& node, const Constraints& c) const {
  const auto insets = node.runtime().safeInsets();
  Size inner{};
  if (node.childCount() > 0) {
    inner = node.child(0).Layout(c.Deflated(insets.left + insets.right, insets.top + insets.bottom));
    node.child(0).offset = {insets.left, insets.top};
  }
  return {inner.width + insets.left + insets.right, inner.height + insets.top + insets.bottom};
}

}  // namespace kv::ui
