/*
 * Lays out and paints layers that fill the area they are given and place one child inside it: the
 * dialog in the centre, the tooltip below or above its anchor. Each layer's presence value sets
 * how strongly its children are painted, and for the dialog also the scrim and the vertical shift.
 * The factories at the end create these layers for the runtime.
 */
#include "toolkit/material/overlays.h"

#include <algorithm>

#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/ui_runtime.h"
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
    // In an area 200 wide with a margin of 24, the most is 152. A theme minimum of 280 is then
    // lowered to 152 as well, so the minimum never exceeds the maximum.
    const float maxWidth = std::max(0.0f, std::min(d.maxWidth, area.width - 2 * margin));
    const float minWidth = std::min(d.minWidth, maxWidth);
    Node& dialog = node.child(0);
    Size s = dialog.Layout({minWidth, maxWidth, 0, std::max(0.0f, area.height - 2 * margin)});
    dialog.offset = {(area.width - s.width) / 2, (area.height - s.height) / 2};
  }
  return area;
}

namespace {

// How far a layer is in, 0 to 1 (1 when the runtime gave it no transition).
float PresenceOf(const Node& node, const std::shared_ptr<const AnimatedValue>& presence) {
  // The clamp keeps a value that overshoots its end from giving an opacity outside 0 to 1.
  return presence ? std::clamp(presence->At(node.runtime().now()), 0.0f, 1.0f) : 1.0f;
}

// Paints `node`'s children faded to `opacity` (nothing at 0, straight through at 1).
void PaintFaded(const Node& node, PaintContext& paint, float opacity) {
  if (!(opacity > 0)) return;
  if (opacity < 1) paint->PushOpacity(opacity);
  node.PaintChildren(paint);
  if (opacity < 1) paint->PopOpacity();
}

}  // namespace

void DialogLayer::Paint(const Node& node, PaintContext& paint) const {
  const Theme& theme = node.theme();
  const auto& d = theme.components.dialog;
  // Entering and leaving, the scrim fades with the dialog, which also rises into place.
  const float shown = PresenceOf(node, presence);
  if (shown > 0) paint->FillRect(node.localBounds(), theme[d.scrim].WithOpacity(d.scrimOpacity * shown));
  // With an offset of 40 and a presence of 0.25 the dialog is painted 30 lower. The scrim is
  // filled before the translation, so it stays in place.
  const float rise = (1 - shown) * d.enterOffset;
  if (rise != 0) paint.PushTranslation(0, rise);
  PaintFaded(node, paint, shown);
  if (rise != 0) paint.PopTranslation();
}

void TooltipLayer::Paint(const Node& node, PaintContext& paint) const {
  PaintFaded(node, paint, PresenceOf(node, presence));
}

Views TooltipLayer::Children() const {
  return {Make<TooltipBubble>(text)};
}

Size TooltipLayer::Layout(Node& node, const Constraints& c) const {
  const Size area{c.maxWidth, c.maxHeight};
  if (node.childCount() > 0) {
    Node& bubble = node.child(0);
    // The 16 is the margin of 8 on each side that the clamp of x below keeps.
    Size s = bubble.Layout(Constraints{0, std::max(0.0f, area.width - 16), 0, area.height});
    const float gap = node.theme().components.tooltip.gap;
    float x = anchor.x + (anchor.width - s.width) / 2;
    float y = anchor.bottom() + gap;
    // The bubble goes above the control when it would cross the bottom edge. In an area 600 high,
    // with an anchor from 560 to 590, a gap of 4 and a bubble of 24, y would be 594 and end at
    // 618, so it becomes 532.
    if (y + s.height > area.height) y = anchor.y - gap - s.height;
    // std::clamp needs its lower bound not to exceed the upper one, so the upper bound is at least
    // 8 even in a very narrow area.
    x = std::clamp(x, 8.0f, std::max(8.0f, area.width - 8 - s.width));
    bubble.offset = {x, y};
  }
  return area;
}

OverlayViews MaterialOverlayViews() {
  return {
      .dialog = [](ViewPtr dialog) { return std::make_shared<DialogLayer>(std::move(dialog)); },
      .tooltip = [](std::string text, Rect anchor, std::shared_ptr<const AnimatedValue> presence) -> ViewPtr {
        return Make<TooltipLayer>(std::move(text), anchor, std::move(presence));
      },
  };
}

}  // namespace kv::ui
