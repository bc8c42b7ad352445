/*
 * Records drawing calls into DisplayList objects and reads back what they stored. A call appends a
 * command, while gradient stops, glyph placements, fonts and pictures go into side arrays that the
 * command refers to by range or index. The tests fetch a command with std::get and follow its
 * range or index into those arrays. Append has to preserve that path when it joins two lists,
 * because an index from one list means something else in another.
 */
#include "portable/raster/display_list.h"

#include <gtest/gtest.h>

#include "tests/raster/raster_test_util.h"

namespace kv {
namespace {

TEST(DisplayList, RecordsCommandsWithSideData) {
  DisplayList list;
  GradientStop stops[] = {{0, Color{0x00000000u}}, {1, Color{0xD9000000u}}};
  auto glyphs = std::make_shared<test::BlockGlyphs>();
  GlyphPlacement run[] = {{1, {0, 10}}, {2, {5, 10}}};
  auto picture = test::SolidPicture(2, 2, 0xFFFFFFFFu);

  list.PushTranslation(3, 4);
  list.FillRect({0, 0, 10, 10}, Color{0xFF112233u});
  list.FillLinearGradient({0, 0, 10, 10}, {0, 0}, {0, 10}, stops);
  list.DrawGlyphs(glyphs, 12, Color{0xFFFFFFFFu}, run);
  list.DrawGlyphs(glyphs, 12, Color{0xFFFFFFFFu}, run);
  list.DrawPicture(picture, {0, 0, 4, 4}, PictureFit::kCover, {0.35f, 0});
  list.DrawPicture(picture, {4, 0, 4, 4}, PictureFit::kContain);
  list.PopTranslation();

  // Pushes and pops are commands too, so eight calls give eight commands: 0 is the push, 2 the
  // gradient, 3 and 4 the glyph runs, 5 and 6 the pictures, 7 the pop.
  ASSERT_EQ(list.commands().size(), 8u);
  EXPECT_EQ(std::get<draw::PushTranslation>(list.commands()[0]).offset, (Point{3, 4}));
  // A SideRange is a start and a count, not a start and an end: {0, 2} here, and {2, 2} for the
  // second glyph run below.
  EXPECT_EQ(std::get<draw::LinearGradient>(list.commands()[2]).stops, (SideRange{0, 2}));
  EXPECT_EQ(list.stops()[1].color, Color{0xD9000000u});
  // The second run's glyphs follow the first's.
  EXPECT_EQ(std::get<draw::GlyphRun>(list.commands()[4]).glyphs, (SideRange{2, 2}));
  // Placements are stored again even for an identical run: 2 + 2 = 4.
  EXPECT_EQ(list.glyphs().size(), 4u);
  // Repeated fonts and pictures share one slot.
  EXPECT_EQ(list.glyphSources().size(), 1u);
  EXPECT_EQ(list.pictures().size(), 1u);
  EXPECT_EQ(std::get<draw::Picture>(list.commands()[5]).alignment, (Alignment{0.35f, 0}));
}

// Every group push records its kind, opacity, scale and centre; a scale of exactly 1 is a
// plain group.
TEST(DisplayList, GroupPushesSayWhatKindOfGroupTheyOpen) {
  struct Case {
    void (*record)(DisplayList&);
    GroupKind kind;
    float opacity, scale;
    Point centre;
  };
  // The fourth case passes centre {7, 8} but expects a default Point, so a scale of exactly 1
  // drops the centre as well as the kind.
  const Case cases[] = {
      {[](DisplayList& l) { l.PushOpacity(0.4f); }, GroupKind::kPlain, 0.4f, 1, {}},
      {[](DisplayList& l) { l.PushUpcomingGroup(); }, GroupKind::kUpcoming, 0, 1, {}},
      {[](DisplayList& l) { l.PushScaledGroup(0.5f, 0.92f, {7, 8}); }, GroupKind::kScaled, 0.5f, 0.92f, {7, 8}},
      {[](DisplayList& l) { l.PushScaledGroup(0.5f, 1, {7, 8}); }, GroupKind::kPlain, 0.5f, 1, {}},
      {[](DisplayList& l) { l.PushKeptGroup(); }, GroupKind::kKept, 1, 1, {}},
  };
  for (const Case& c : cases) {
    DisplayList list;
    c.record(list);
    ASSERT_EQ(list.commands().size(), 1u);
    const auto& push = std::get<draw::PushGroup>(list.commands()[0]);
    EXPECT_EQ(push.kind, c.kind);
    EXPECT_EQ(push.opacity, c.opacity);
    EXPECT_EQ(push.scale, c.scale);
    EXPECT_EQ(push.centre, c.centre);
  }
}

// A list replayed into another that already holds side data: every appended command must
// still point at its own stops, glyphs, picture and font.
TEST(DisplayList, AppendedCommandsKeepTheirSideData) {
  auto font = std::make_shared<test::BlockGlyphs>();
  auto otherFont = std::make_shared<test::BlockGlyphs>();
  auto picture = test::SolidPicture(2, 2, 0xFFFFFFFFu);
  GradientStop stops[] = {{0, Color{0xFF000000u}}, {1, Color{0xFFFFFFFFu}}};
  GlyphPlacement run[] = {{7, {0, 10}}};
  DisplayList target;
  // Fills each side array of the target first, so that appended references have to shift. The
  // recorded gradient has range {0, 2} in its own list and needs {2, 2} here; left unshifted it
  // would read the target's black stop instead of 0xFF0000FF.
  target.FillLinearGradient({0, 0, 4, 4}, {0, 0}, {4, 0}, stops);
  target.DrawGlyphs(font, 12, Color{0xFFFFFFFFu}, run);
  target.DrawPicture(test::SolidPicture(1, 1, 0xFF000000u), {0, 0, 1, 1}, PictureFit::kFill);

  DisplayList recorded;
  GradientStop otherStops[] = {{0, Color{0xFF0000FFu}}, {1, Color{0xFF00FF00u}}};
  GlyphPlacement otherRun[] = {{9, {1, 2}}};
  recorded.FillLinearGradient({0, 0, 4, 4}, {0, 0}, {4, 0}, otherStops);
  recorded.DrawGlyphs(otherFont, 10, Color{0xFFFFFFFFu}, otherRun);
  recorded.DrawPicture(picture, {0, 0, 2, 2}, PictureFit::kFill);
  target.Append(recorded);

  ASSERT_EQ(target.commands().size(), 6u);
  // The target's own three commands come first, so the appended ones start at index 3.
  const auto& gradient = std::get<draw::LinearGradient>(target.commands()[3]);
  EXPECT_EQ(target.stops(gradient.stops)[0].color, Color{0xFF0000FFu});
  const auto& glyphs = std::get<draw::GlyphRun>(target.commands()[4]);
  EXPECT_EQ(target.glyphSources()[glyphs.source], otherFont);
  EXPECT_EQ(target.glyphs(glyphs.glyphs)[0].glyph, 9u);
  EXPECT_EQ(target.pictures()[std::get<draw::Picture>(target.commands()[5]).picture], picture);
}

TEST(DisplayList, IgnoresMissingResourcesAndEmptyRuns) {
  DisplayList list;
  list.DrawPicture(nullptr, {0, 0, 4, 4}, PictureFit::kFill);
  list.DrawGlyphs(nullptr, 12, Color{0xFFFFFFFFu}, {});
  list.DrawGlyphs(std::make_shared<test::BlockGlyphs>(), 12, Color{0xFFFFFFFFu}, {});
  EXPECT_TRUE(list.Empty());
}

TEST(DisplayList, ClearKeepsCapacityForTheNextFrame) {
  DisplayList list;
  for (int i = 0; i < 100; ++i) list.FillRect({0, 0, 1, 1}, Color{0xFF000000u});
  // The refill records the same 100 commands, so it fits the old capacity and the array must stay
  // at this address.
  const DrawCommand* before = list.commands().data();
  list.Clear();
  EXPECT_TRUE(list.Empty());
  for (int i = 0; i < 100; ++i) list.FillRect({0, 0, 1, 1}, Color{0xFF000000u});
  EXPECT_EQ(list.commands().data(), before);
}

}  // namespace
}  // namespace kv
