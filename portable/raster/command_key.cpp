/*
 * Folds one drawing command into a 64-bit number by mixing in its type, its translation offset and
 * then its fields, in a fixed order that the result depends on. Side data goes in by what it
 * refers to and not by its index, so the same gradient stored elsewhere in another list gives the
 * same key. Floats are mixed by their bits, so 0.0 and -0.0 give different keys.
 */
#include "portable/raster/command_key.h"

#include "portable/raster/content_key.h"

namespace kv {

uint64_t CommandKey(const DisplayListCursor& at) {
  const DisplayList& list = at.list();
  ContentKey k;
  // The type tells apart commands that carry no fields, such as PopClip and PopGroup. Integers are
  // widened explicitly because a narrower one would be ambiguous between Add's uint64_t and float
  // overloads.
  k.Add(uint64_t{at.command().index()});
  k.Add(at.offset());
  std::visit(Overloaded{
                 [&](const draw::FillRect& c) {
                   k.Add(c.rect);
                   k.Add(c.color);
                 },
                 [&](const draw::FillRoundedRect& c) {
                   k.Add(c.rect);
                   k.Add(c.radii);
                   k.Add(c.color);
                 },
                 [&](const draw::StrokeRoundedRect& c) {
                   k.Add(c.rect);
                   k.Add(c.radii);
                   k.Add(c.width);
                   k.Add(c.color);
                 },
                 [&](const draw::LinearGradient& c) {
                   k.Add(c.rect);
                   k.Add(c.start);
                   k.Add(c.end);
                   for (const GradientStop& s : list.stops(c.stops)) {
                     k.Add(s.position);
                     k.Add(s.color);
                   }
                 },
                 [&](const draw::Picture& c) {
                   k.Add(c.destination);
                   k.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(list.picture(c.picture))));
                   k.Add(uint64_t{static_cast<uint8_t>(c.fit)});
                   k.Add(c.alignment.x);
                   k.Add(c.alignment.y);
                 },
                 [&](const draw::GlyphRun& c) {
                   const GlyphSource* source = list.glyphSource(c.source);
                   // A missing source counts as 0, so the run still gets a key.
                   k.Add(source ? source->identity() : uint64_t{0});
                   k.Add(c.emSize);
                   k.Add(c.color);
                   for (const GlyphPlacement& g : list.glyphs(c.glyphs)) {
                     k.Add(uint64_t{g.glyph});
                     k.Add(g.baseline);
                   }
                 },
                 [&](const draw::PushClipRect& c) { k.Add(c.rect); },
                 [&](const draw::PushClipRoundedRect& c) {
                   k.Add(c.rect);
                   k.Add(c.radii);
                 },
                 [&](const draw::PushGroup& c) {
                   k.Add(c.opacity);
                   // An upcoming group and a plain one at opacity 0 differ only in this value.
                   k.Add(uint64_t{static_cast<uint8_t>(c.kind)});
                   k.Add(c.scale);
                   k.Add(c.centre);
                 },
                 [&](const draw::PushTranslation& c) { k.Add(c.offset); },
                 [](const OneOf<draw::PopClip, draw::PopGroup, draw::PopTranslation> auto&) {},
             },
             at.command());
  return k.value;
}

}  // namespace kv
