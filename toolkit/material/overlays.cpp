#include "toolkit/material/overlays.h"

#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/material/surfaces.h"
#include "toolkit/material/text_view.h"
#include "toolkit/material/tooltip.h"
#include "toolkit/theme/theme.h"

namespace kv::ui {

Size DialogLayer::Layout(Node& node, const Constraints& c) const {
  const Size area{c.maxWidth, c.maxHeight};
  if (node.childCount() > 0) {
    const auto& d = node.theme().components.dialog;
    const float margin = d.margin;
    const float maxWidth = std::max(0.0f, std::min(d.maxWidth, area.width - 2 * margin));
    const float minWidth = std::min(d.minWidth, maxWidth);
    Node& dialog = node.child(0);
    Size s = dialog.Layout({minWidth, maxWidth, 0, std::max(0.0f, area.height - 2 * margin)});
    dialog.offset = {(area.width - s.width) / 2, (area.height - s.height) / 2};
  }
  return area;
}

void DialogLayer::Paint(const Node& node, PaintContext& paint) const {
  const Theme& theme = node.theme();
  const auto& d = theme.components.dialog;
  paint->FillRect(node.localBounds(), theme[d.scrim].WithOpacity(d.scrimOpacity));
  node.PaintChildren(paint);
}

Views TooltipLayer::Children() const {
  return {Make<TooltipBubble>(text)};
}

Size TooltipLayer::Layout(Node& node, const Constraints& c) const {
  const Size area{c.maxWidth, c.maxHeight};
  if (node.childCount() > 0) {
    Node& bubble = node.child(0);
    Size s = bubble.Layout(Constraints{0, std::max(0.0f, area.width - 16), 0, area.height});
    const float gap = node.theme().components.tooltip.gap;
    float x = anchor.x + (anchor.width - s.width) / 2;
    float y = anchor.bottom() + gap;
    if (y + s.height > area.height) y = anchor.y - gap - s.height;
    x = std::clamp(x, 8.0f, std::max(8.0f, area.width - 8 - s.width));
    bubble.offset = {x, y};
  }
  return area;
}

OverlayViews MaterialOverlayViews() {
  return {
      .dialog = [](ViewPtr dialog) { return std::make_shared<DialogLayer>(std::move(dialog)); },
      .tooltip = [](std::string text, Rect anchor) -> ViewPtr { return Make<TooltipLayer>(std::move(text), anchor); },
  };
}

}  // namespace kv::ui
