#include "portable/raster/command_bounds.h"

#include <cmath>

#include "portable/raster/glyph_pen.h"

namespace kv {
namespace {

// A shape drawn within `rect`: strokes snap their edges to the nearest whole pixels, half
// a pixel at most beyond it.
IntRect Within(const DisplayListCursor& at, const Rect& rect) {
  const auto d = at.Device(rect);
  return d ? Grown(PixelBounds(MakeRoundedShape(*d, {})), 1) : IntRect{};
}

IntRect RunBounds(const DisplayListCursor& at, const draw::GlyphRun& run) {
  const float pixelSize = run.emSize * at.scale();
  GlyphSource* source = at.list().glyphSource(run.source);
  if (!(pixelSize > 0) || pixelSize > kMaxGlyphPixelSize || !source) return {};
  IntRect all;
  for (const GlyphPlacement& g : at.list().glyphs(run.glyphs)) {
    const Point pen = at.Device(g.baseline);
    if (!std::isfinite(pen.x) || !std::isfinite(pen.y)) continue;
    // The pen the rasteriser places, so the mask is the one it draws.
    const GlyphPen placed = PlaceGlyphPen(pen);
    if (const GlyphMask* mask = source->Mask(g.glyph, pixelSize, placed.phase)) {
      all = Union(all, Grown(GlyphMaskPixels(*mask, placed), 1));
    }
  }
  return all;
}

}  // namespace

IntRect CommandBounds(const DisplayListCursor& at) {
  return std::visit(Overloaded{
                        [&](const OneOf<draw::FillRect, draw::FillRoundedRect, draw::StrokeRoundedRect,
                                        draw::LinearGradient> auto& c) { return Within(at, c.rect); },
                        [&](const draw::Picture& c) { return Within(at, c.destination); },
                        [&](const draw::GlyphRun& c) { return RunBounds(at, c); },
                        [](const OneOf<draw::PushClipRect, draw::PushClipRoundedRect, draw::PopClip, draw::PushGroup,
                                       draw::PopGroup, draw::PushTranslation, draw::PopTranslation> auto&) {
                          return IntRect{};
                        },
                    },
                    at.command());
}

}  // namespace kv
