// A window moved between monitors changes scale again and again: what the caches keep for
// drawing (glyph masks, decoded pictures) follows the scale shown and does not grow with
// the number of changes or the scales seen before. Frames here are headless, so pictures
// are decoded inline, within the frame that asks for them.
#include <gtest/gtest.h>

#include <initializer_list>

#include "portable/text/font_collection.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

class ScaleChanges : public UiFixture {
 protected:
  // Draws a frame at `scale`, as a window does after a DPI change (its size in logical
  // pixels kept; a small window, as every frame here is drawn whole).
  void DrawAt(float scale) {
    host().SetViewport({600, 500}, scale);
    host().FinishAnimations();
    (void)host().Render();
  }
  size_t glyphBytes() { return runtime().services().fonts->glyphBytes(); }
  size_t cacheBytes() { return host().program().cacheBytes(); }
};

TEST_F(ScaleChanges, AlternatingScalesKeepTheCachesWhereTwoChangesLeaveThem) {
  StartProgram({600, 500});
  DrawAt(1.0f);
  const size_t glyphsAt1 = glyphBytes();
  const size_t cachesAt1 = cacheBytes();
  ASSERT_GT(glyphsAt1, 0u);
  DrawAt(1.5f);
  EXPECT_GT(glyphBytes(), glyphsAt1);  // larger masks, not both sizes' worth
  EXPECT_GT(cacheBytes(), cachesAt1);  // and larger pictures
  DrawAt(1.0f);
  const size_t afterTwo = cacheBytes();
  EXPECT_EQ(glyphBytes(), glyphsAt1);  // 1.5's glyphs went with it
  EXPECT_EQ(afterTwo, cachesAt1);      // and its pictures

  for (int change = 2; change < 200; ++change) DrawAt(change % 2 == 0 ? 1.5f : 1.0f);
  EXPECT_EQ(cacheBytes(), afterTwo);
  EXPECT_EQ(glyphBytes(), glyphsAt1);
}

// Every plausible DPI a window can be given, one after another (what a posted DPI storm or
// many monitors amount to), leaves only what the scale shown at the end needs.
TEST_F(ScaleChanges, ManyScalesLeaveOnlyTheGlyphsOfTheScaleShown) {
  StartProgram({600, 500});
  DrawAt(1.25f);
  const size_t glyphsAt125 = glyphBytes();
  for (int dpi = 97; dpi <= 288; dpi += 7) DrawAt(dpi / 96.0f);
  DrawAt(1.25f);
  EXPECT_EQ(glyphBytes(), glyphsAt125);
}

}  // namespace
}  // namespace kestrov::testing
