/*
 * Lays text out with the staged fonts, paints it into a DisplayList and reads back the recorded
 * commands. A single list serves the whole test, so the icon checks count on the text having been
 * painted first.
 */
#include "portable/text/text_painter.h"

#include <gtest/gtest.h>

#include "text_test_data.h"

namespace kv::text {
namespace {

TEST(TextPainter, RecordsOneRunOffsetByTheOrigin) {
  const Typesetter setter = testing::MakeTypesetter();
  const TextLayout layout = setter.Layout("Мой билет", {14, 500, Color{0xFF112233}, 0, 0});
  DisplayList list;
  PaintText(list, layout, Point{10, 20});
  PaintText(list, setter.Layout("   ", {}), Point{0, 0});  // nothing to draw: nothing recorded
  ASSERT_EQ(list.commands().size(), 1u);
  const DrawCommand& run = list.commands()[0];
  EXPECT_EQ(run.op, DrawOp::kGlyphRun);
  EXPECT_EQ(run.value, 14);
  EXPECT_EQ(run.color, Color{0xFF112233});
  ASSERT_EQ(run.count, layout.glyphs.size());
  EXPECT_EQ(list.glyphSources()[run.resource], layout.source);
  // The origin is added to the layout's own pen position: a glyph laid out at x = 0 is recorded at
  // x = 10.
  EXPECT_FLOAT_EQ(list.glyphs()[0].baseline.x, 10 + layout.glyphs[0].baseline.x);
  EXPECT_FLOAT_EQ(list.glyphs()[0].baseline.y, 20 + layout.glyphs[0].baseline.y);

  const IconRun icon = setter.fonts().Icon(IconGlyph::Power, 18);
  PaintIcon(list, icon, Point{5, 5}, Color{0xFFFFFFFF});
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_EQ(list.commands()[1].value, 18);
  // Glyphs of later commands are appended, so the icon's is the last.
  EXPECT_EQ(list.glyphs().back().glyph, icon.glyph);
  EXPECT_FLOAT_EQ(list.glyphs().back().baseline.y, 5 + icon.baseline.y);
}

}  // namespace
}  // namespace kv::text
