/*
 * Lays a string out in logical units, shifts its glyphs so that the first baseline and pen land on
 * a given physical pixel, and renders them into the target at the scale.
 */
#include "engine_text.h"

#include <vector>

namespace kv::tools {

void DrawEngineText(const text::Typesetter& setter, Rasterizer& raster, PixelView target, std::string_view utf8,
                    float logicalEm, float scale, int x, int baseline) {
  const text::TextLayout layout = setter.Layout(utf8, {logicalEm, 400, Color{0xFF000000}, 0, 0});
  // Without a line there is no baseline to align to, so the target stays untouched.
  if (!layout.source || layout.lines.empty()) return;
  // Logical origin that puts the first line's baseline and pen on the given pixels.
  const Point origin{x / scale, baseline / scale - layout.lines.front().baseline};
  std::vector<GlyphPlacement> placements;
  for (const text::PlacedGlyph& g : layout.glyphs) {
    placements.push_back({g.glyph, Point{origin.x + g.baseline.x, origin.y + g.baseline.y}});
  }
  DisplayList list;
  list.DrawGlyphs(layout.source, layout.size, layout.color, placements);
  raster.Render(list, target, scale);
}

}  // namespace kv::tools
