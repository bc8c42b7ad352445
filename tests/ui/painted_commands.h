/*
 * Turns a recorded display list into flat records that a test can search or compare. PaintedShapes
 * walks the commands once with a stack of running translation totals, and shifts each rect it
 * keeps by the total on top. Gradients, pictures, glyph runs, plain rectangular clips and groups
 * leave no record, so an index into the result is not a command index.
 */
#pragma once
// A frame's shapes as the tests measure them: fills, strokes and rounded clips with their
// rects in window coordinates (translations applied), in the order they were recorded.
#include <variant>
#include <vector>

#include "portable/raster/display_list.h"

namespace kestrov::testing {

enum class PaintedOp { kFillRect, kFillRoundedRect, kStrokeRoundedRect, kPushClipRoundedRect };

struct Painted {
  PaintedOp op;
  kv::Rect rect;  // window coordinates
  kv::CornerRadii radii;
  kv::Color color;
  float strokeWidth = 0;
};

inline std::vector<Painted> PaintedShapes(const kv::DisplayList& list) {
  std::vector<Painted> out;
  // The zero offset at the bottom is not popped, so `offsets.back()` is valid for commands outside
  // any translation and after an unmatched pop.
  std::vector<kv::Point> offsets{{0, 0}};
  auto at = [&](const kv::Rect& r) { return r.Translated(offsets.back().x, offsets.back().y); };
  for (const kv::DrawCommand& command : list.commands()) {
    std::visit(kv::Overloaded{
                   [&](const kv::draw::FillRect& c) { out.push_back({PaintedOp::kFillRect, at(c.rect), {}, c.color}); },
                   [&](const kv::draw::FillRoundedRect& c) {
                     out.push_back({PaintedOp::kFillRoundedRect, at(c.rect), c.radii, c.color});
                   },
                   [&](const kv::draw::StrokeRoundedRect& c) {
                     out.push_back({PaintedOp::kStrokeRoundedRect, at(c.rect), c.radii, c.color, c.width});
                   },
                   [&](const kv::draw::PushClipRoundedRect& c) {
                     out.push_back({PaintedOp::kPushClipRoundedRect, at(c.rect), c.radii, {}});
                   },
                   [&](const kv::draw::PushTranslation& c) {
                     // Stores the sum of the open translations: pushing (10, 0) and then (5, 20)
                     // puts (15, 20) on top, and the next pop returns to (10, 0).
                     offsets.push_back({offsets.back().x + c.offset.x, offsets.back().y + c.offset.y});
                   },
                   [&](const kv::draw::PopTranslation&) {
                     if (offsets.size() > 1) offsets.pop_back();
                   },
                   [](const kv::OneOf<kv::draw::LinearGradient, kv::draw::Picture, kv::draw::GlyphRun,
                                      kv::draw::PushClipRect, kv::draw::PopClip, kv::draw::PushGroup,
                                      kv::draw::PopGroup> auto&) {},
               },
               command);
  }
  return out;
}

}  // namespace kestrov::testing
