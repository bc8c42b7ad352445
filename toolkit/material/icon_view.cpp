#include "toolkit/material/icon_view.h"

#include "portable/text/font_collection.h"
#include "toolkit/core/node.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

Size IconView::Layout(Node&, const Constraints& c) const {
  // The glyph's square, centred when the parent asks for more room (a stretched column).
  return c.Constrain({size, size});
}

void IconView::Paint(const Node& node, PaintContext& paint) const {
  const auto& fonts = node.runtime().services().fonts;
  if (!fonts) return;
  text::IconRun run = fonts->Icon(icon, size);
  if (!run.source) return;
  const float x = (node.size.width - size) / 2 + run.baseline.x;
  const float y = (node.size.height - size) / 2 + run.baseline.y;
  const GlyphPlacement glyph{run.glyph, {x, y}};
  paint->DrawGlyphs(run.source, run.size, color, {&glyph, 1});
}

}  // namespace kv::ui
