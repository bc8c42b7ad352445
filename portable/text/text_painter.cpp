/*
 * Shifts laid-out glyphs and icons from positions relative to their own top-left to the caller's
 * origin and records them in a display list, one DrawGlyphs call per text or icon.
 */
#include "portable/text/text_painter.h"

#include <vector>

namespace kv::text {

void PaintText(DisplayList& list, const TextLayout& layout, Point origin) {
  PaintText(list, layout, origin, layout.color);
}

void PaintText(DisplayList& list, const TextLayout& layout, Point origin, Color color) {
  // A layout of spaces alone has lines but no glyphs, and records nothing.
  if (!layout.source || layout.glyphs.empty()) return;
  // The display list copies the placements, so one scratch vector serves every call.
  static thread_local std::vector<GlyphPlacement> placements;
  // Clearing keeps the capacity, so a later call on this thread with no more glyphs allocates
  // nothing here.
  placements.clear();
  placements.reserve(layout.glyphs.size());
  for (const PlacedGlyph& g : layout.glyphs) {
    placements.push_back({g.glyph, Point{origin.x + g.baseline.x, origin.y + g.baseline.y}});
  }
  list.DrawGlyphs(layout.source, layout.size, color, placements);
}

void PaintIcon(DisplayList& list, const IconRun& icon, Point topLeft, Color color) {
  if (!icon.source) return;
  const GlyphPlacement placement{icon.glyph, Point{topLeft.x + icon.baseline.x, topLeft.y + icon.baseline.y}};
  list.DrawGlyphs(icon.source, icon.size, color, std::span<const GlyphPlacement>(&placement, 1));
}

}  // namespace kv::text
