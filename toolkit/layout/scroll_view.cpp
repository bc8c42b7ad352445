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
  if (state.contentKey != contentKey) {
    state.contentKey = contentKey;
    state.glide.JumpTo(0);
  }
  const float width = c.HasBoundedWidth() ? c.maxWidth : c.minWidth;
  const float height = c.HasBoundedHeight() ? c.maxHeight : c.minHeight;
  float content = 0;
  if (node.childCount() > 0) content = node.child(0).Layout({width, width, 0, kUnbounded}).height;
  state.contentExtent = content;
  state.viewportExtent = height;
  // The offset glides towards its target; content that shrank below it ends the glide there.
  const float max = std::max(0.0f, content - height);
  if (state.glide.target() > max) state.glide.JumpTo(std::min(max, state.glide.At(node.runtime().now())));
  state.offset = std::clamp(state.glide.At(node.runtime().now()), 0.0f, max);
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

  // The scrollbar: a thin rounded thumb at the right edge, only when there is more to see,
  // and only while the list scrolls or the pointer is on it (and a moment after).
  const auto& state = const_cast<Node&>(node).Local<ScrollState>();
  const auto& theme = node.theme();
  const auto& bar = theme.components.scrollbar;
  const ScrollbarGeometry g = ScrollbarOf(state, box, bar);
  const float visibility = state.ThumbVisibility(node.runtime().now());
  if (g.Shown() && visibility > 0) {
    // Stronger while it is dragged, or while the pointer is on its track.
    const float emphasis = state.emphasis.At(node.runtime().now());
    const float opacity = bar.opacity + (bar.activeOpacity - bar.opacity) * emphasis;
    paint->FillRoundedRect(g.thumb, CornerRadii::All(g.thumb.width / 2), theme[bar.color].WithOpacity(opacity * visibility));
  }
}

}  // namespace kv::ui
