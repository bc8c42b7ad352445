#pragma once
// A Material icon glyph in a square of its size.
#include "portable/raster/color.h"
#include "portable/text/icon_glyph.h"
#include "toolkit/core/view.h"

namespace kv::ui {

using IconGlyph = text::IconGlyph;

class IconView : public View {
 public:
  IconView(IconGlyph icon, float size, Color color) : icon(icon), size(size), color(color) {}
  IconGlyph icon;
  float size;
  Color color;
  Size Layout(Node& node, const Constraints& c) const override;
  void Paint(const Node& node, PaintContext& paint) const override;
};

inline ViewPtr Icon(IconGlyph icon, float size, Color color) { return Make<IconView>(icon, size, color); }

}  // namespace kv::ui
