// Redrawing only the damage: a frame redrawn into the previous frame's pixels from its
// damage alone equals the same frame drawn whole, for each kind of change a display list
// can make; and the damage stays near what changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "portable/raster/frame_damage.h"
#include "portable/raster/frame_renderer.h"
#include "portable/raster/render_to_buffer.h"
#include "raster_test_util.h"

namespace kv {
namespace {

constexpr Color kPage{0xFFF4F4F4};
constexpr Color kRed{0xFFD92328};
// Alpha 0xC0 is about 75%, so blending this colour twice on a pixel, or in another order, changes
// the result. An opaque colour would hide such a mistake.
constexpr Color kBlue{0xC02050E0};

using Recipe = std::function<void(DisplayList&)>;

// A pair of display lists to switch between. The bound is in unscaled units; the test multiplies
// it by the scale and rounds outwards.
struct Change {
  std::string name;
  Recipe before, after;
  IntRect within;  // the damage must lie inside (empty: anywhere)
};

// One instance serves all lists, so the same text recorded twice refers to the same source. A new
// object per call would look like another font to a comparison by pointer.
std::shared_ptr<GlyphSource> Glyphs() {
  static auto glyphs = std::make_shared<test::BlockGlyphs>(0);
  return glyphs;
}

void Text(DisplayList& l, float x, float y, Color c) {
  // The fractional steps of 7.25 and 15.5 put the glyphs at different positions within a pixel.
  const GlyphPlacement run[] = {{3, {x, y}}, {4, {x + 7.25f, y}}, {5, {x + 15.5f, y}}};
  l.DrawGlyphs(Glyphs(), 14, c, run);
}

// Stays within y 0 to 80 of the 200 x 160 target, so most cases can add their own shapes below it
// without touching it.
void Scene(DisplayList& l) {
  l.FillRect({0, 0, 200, 40}, Color{0xFFE0E0E0});
  l.FillRoundedRect({10, 50, 80, 30}, CornerRadii::All(8), kRed);
  Text(l, 20, 70, Color{0xFFFFFFFF});
  l.FillRoundedRect({110, 50, 80, 30}, CornerRadii::All(8), kBlue);
}

// The scene with a dark pane over it ("the page beneath a dialog"): `page` kept as a group,
// a scrim of `scrim` and a faded card.
Recipe Kept(Recipe page, Color scrim) {
  // Captures by value, because the returned recipe runs after this call's arguments are gone.
  return [page, scrim](DisplayList& l) {
    l.PushKeptGroup();
    page(l);
    // PopOpacity closes a group of any kind, including kept, scaled and upcoming ones.
    l.PopOpacity();
    l.FillRect({0, 0, 200, 160}, scrim);
    l.PushOpacity(0.8f);
    l.FillRoundedRect({60, 90, 80, 50}, CornerRadii::All(6), Color{0xFF303040});
    l.PopOpacity();
  };
}

void OtherScene(DisplayList& l) {
  l.FillRect({0, 0, 200, 40}, Color{0xFFE0E0E0});
  // The one difference from Scene is this card's colour. It covers 10 to 90 by 50 to 80, and the
  // cases that expect local damage allow 2 units around it: {8, 48, 92, 82}.
  l.FillRoundedRect({10, 50, 80, 30}, CornerRadii::All(8), Color{0xFFCC2227});
  Text(l, 20, 70, Color{0xFFFFFFFF});
  l.FillRoundedRect({110, 50, 80, 30}, CornerRadii::All(8), kBlue);
}

std::vector<Change> Changes() {
  // Puts the extra drawing on top of Scene, so a case also shows that the unchanged part beneath
  // it is restored correctly.
  auto with = [](Recipe extra) {
    return [extra](DisplayList& l) {
      Scene(l);
      extra(l);
    };
  };
  constexpr Color kScrim{0x52000000}, kDarker{0x70000000};
  return {
      {"a scrim fading over a kept page", Kept(Scene, kScrim), Kept(Scene, kDarker), {}},
      {"a scrim fading over a kept page with a picture", Kept(Scene, kScrim),
       Kept(with([](DisplayList& l) {
              // The page gains this picture in the same step as the scrim darkens, so reusing the
              // page as it was kept would leave the picture out.
              l.DrawPicture(test::SolidPicture(3, 2, 0xFF2040C0u), {12, 52, 30, 20}, PictureFit::kFill);
            }),
            kDarker),
       {}},
      {"a kept page changing beneath a still scrim", Kept(Scene, kScrim), Kept(OtherScene, kScrim), {8, 48, 92, 82}},
      {"a kept page coming and going", Scene, Kept(Scene, kScrim), {}},
      {"a kept page coming and going while it changes", Scene, Kept(OtherScene, kScrim), {}},
      {"a kept group left open", Scene,
       [](DisplayList& l) {
         // The group is not closed, so the scrim is recorded inside it and the end of the list has
         // to finish it.
         l.PushKeptGroup();
         Scene(l);
         l.FillRect({0, 0, 200, 160}, kScrim);
       },
       {}},
      {"a colour", Scene, OtherScene, {8, 48, 92, 82}},
      {"a layer added and removed", with([](DisplayList& l) { l.FillRect({12, 52, 30, 20}, Color{0x20000000}); }),
       Scene, {10, 50, 44, 74}},
      {"two overlapping shapes drawn in the other order",
       [](DisplayList& l) {
         // Both lists hold the same two fills, so comparing them without regard to order would
         // find no change. The overlap, 50 to 80 on both axes, does change: blue over red in one,
         // plain red in the other.
         l.FillRect({20, 20, 60, 60}, kRed);
         l.FillRect({50, 50, 60, 60}, kBlue);
       },
       [](DisplayList& l) {
         l.FillRect({50, 50, 60, 60}, kBlue);
         l.FillRect({20, 20, 60, 60}, kRed);
       },
       {}},
      {"a rounded clip around the same shapes",
       with([](DisplayList& l) {
         l.PushClipRoundedRect({100, 40, 100, 60}, CornerRadii::All(20));
         l.FillRect({100, 40, 100, 60}, kRed);
         l.PopClip();
       }),
       with([](DisplayList& l) {
         // The fill is identical in both lists; the clip radius alone changes, so the damage has
         // to come from the clip.
         l.PushClipRoundedRect({100, 40, 100, 60}, CornerRadii::All(12));
         l.FillRect({100, 40, 100, 60}, kRed);
         l.PopClip();
       }),
       {98, 38, 202, 102}},
      {"a group's opacity",
       with([](DisplayList& l) {
         // The two fills together cover 30 to 110 by 90 to 140; the bound adds 2 units on each
         // side, giving {28, 88, 112, 142}.
         l.PushOpacity(0.4f);
         l.FillRect({30, 90, 60, 40}, kRed);
         l.FillRect({50, 100, 60, 40}, kBlue);
         l.PopOpacity();
       }),
       with([](DisplayList& l) {
         l.PushOpacity(0.6f);
         l.FillRect({30, 90, 60, 40}, kRed);
         l.FillRect({50, 100, 60, 40}, kBlue);
         l.PopOpacity();
       }),
       {28, 88, 112, 142}},
      {"a group faded all the way in",
       with([](DisplayList& l) {
         l.PushOpacity(0.5f);
         l.FillRect({30, 90, 60, 40}, kBlue);
         l.FillRect({50, 100, 60, 40}, kBlue);
         l.PopOpacity();
       }),
       with([](DisplayList& l) {
         // The end of a fade: 0.999 * 255 = 254.7, which rounds to 255 although the opacity is not
         // exactly 1. Both fills are translucent and overlap, so a difference in blending between
         // the partial and the whole redraw would show.
         l.PushOpacity(0.999f);
         l.FillRect({30, 90, 60, 40}, kBlue);
         l.FillRect({50, 100, 60, 40}, kBlue);
         l.PopOpacity();
       }),
       {28, 88, 112, 142}},
      {"a group growing about its centre",
       with([](DisplayList& l) {
         // The centre is the middle of the two fills together. At 0.92 the left edge lies at 70 -
         // 40 * 0.92 = 33.2 and at 0.96 at 31.6, so both sizes stay within the unscaled bound.
         l.PushScaledGroup(0.5f, 0.92f, {70, 115});
         l.FillRect({30, 90, 60, 40}, kRed);
         l.FillRect({50, 100, 60, 40}, kBlue);
         l.PopOpacity();
       }),
       with([](DisplayList& l) {
         l.PushScaledGroup(0.6f, 0.96f, {70, 115});
         l.FillRect({30, 90, 60, 40}, kRed);
         l.FillRect({50, 100, 60, 40}, kBlue);
         l.PopOpacity();
       }),
       {28, 88, 112, 142}},
      {"a group grown past its clip, in a translation",
       with([](DisplayList& l) {
         l.PushClipRect({20, 85, 100, 60});
         l.PushTranslation(0.5f, 3);
         l.PushScaledGroup(1, 1.1f, {70, 112});
         l.FillRect({30, 90, 60, 40}, kRed);
         l.PopOpacity();
         l.PopTranslation();
         l.PopClip();
       }),
       with([](DisplayList& l) {
         l.PushClipRect({20, 85, 100, 60});
         l.PushTranslation(0.5f, 3);
         // At 1.3 the left edge reaches 70 - 40 * 1.3 = 18 before the shift of 0.5, past the
         // clip's edge at 20. The damage must stop at the clip, so the bound is the clip plus 2
         // units.
         l.PushScaledGroup(1, 1.3f, {70, 112});
         l.FillRect({30, 90, 60, 40}, kRed);
         l.PopOpacity();
         l.PopTranslation();
         l.PopClip();
       }),
       {18, 83, 122, 147}},
      {"a shape under part of a scaled group",
       [](DisplayList& l) {
         Scene(l);
         l.FillRect({100, 100, 30, 30}, kRed);
         l.PushScaledGroup(0.7f, 0.9f, {70, 110});
         l.FillRect({30, 90, 90, 40}, kBlue);
         Text(l, 40, 120, Color{0xFFFFFFFF});
         l.PopOpacity();
       },
       [](DisplayList& l) {
         Scene(l);
         // The changed square spans 100 to 130, while the scaled group above it ends at 70 + 50 *
         // 0.9 = 115. The change therefore lies under just a part of the group, whose translucent
         // fill lets it show through.
         l.FillRect({100, 100, 30, 30}, Color{0xFF20A040});
         l.PushScaledGroup(0.7f, 0.9f, {70, 110});
         l.FillRect({30, 90, 90, 40}, kBlue);
         Text(l, 40, 120, Color{0xFFFFFFFF});
         l.PopOpacity();
       },
       {}},
      {"one group split in two",
       with([](DisplayList& l) {
         l.PushOpacity(0.5f);
         l.FillRect({30, 90, 60, 40}, kRed);
         l.FillRect({50, 100, 60, 40}, kBlue);
         l.PopOpacity();
       }),
       with([](DisplayList& l) {
         // The fills and opacities match the single group, but the overlap does not: in one group
         // blue covers red before both fade together, in two groups each fades on its own.
         // Comparing the fills without their groups would miss this.
         l.PushOpacity(0.5f);
         l.FillRect({30, 90, 60, 40}, kRed);
         l.PopOpacity();
         l.PushOpacity(0.5f);
         l.FillRect({50, 100, 60, 40}, kBlue);
         l.PopOpacity();
       }),
       {28, 88, 112, 142}},
      {"text moved by a fraction of a pixel",
       [](DisplayList& l) { Text(l, 20, 120, kRed); },
       [](DisplayList& l) { Text(l, 20.3f, 120, kRed); },
       {16, 100, 46, 124}},
      {"a translated subtree",
       with([](DisplayList& l) {
         l.PushTranslation(0, 100);
         l.FillRoundedRect({10, 0, 50, 30}, CornerRadii::All(6), kRed);
         l.PopTranslation();
       }),
       with([](DisplayList& l) {
         // The rectangle's own coordinates stay the same and just the offset moves. Old and new
         // places, y 100 to 130 and 104 to 134, both need redrawing, hence a bound from 98 to 136.
         l.PushTranslation(0, 104);
         l.FillRoundedRect({10, 0, 50, 30}, CornerRadii::All(6), kRed);
         l.PopTranslation();
       }),
       {8, 98, 62, 136}},
      {"unpaired pops", with([](DisplayList& l) { l.PopClip(); l.PopOpacity(); l.PopTranslation(); }),
       with([](DisplayList& l) {
         // Pops with nothing pushed must have no effect: the fill after them still lands at its
         // own coordinates, and the damage stays within 2 units of it.
         l.PopClip();
         l.PopTranslation();
         l.FillRect({0, 140, 10, 10}, kRed);
       }),
       {0, 138, 12, 152}},
      // Pushes and pops that do not nest: a group outlives the clip it was pushed in, or a
      // kept page leaves a translation open for what follows it.
      {"a kept page leaving a translation open", Scene,
       [](DisplayList& l) {
         l.PushKeptGroup();
         Scene(l);
         // Opened inside the kept group and popped after it. With the offset still in force the
         // next fill lands at 26, 96, so reusing the kept page without replaying it must not lose
         // the translation.
         l.PushTranslation(-4, -4);
         l.PopOpacity();
         l.FillRect({30, 100, 40, 30}, kBlue);
         l.PopTranslation();
       },
       {}},
      {"a group outliving the clip it was pushed in",
       [](DisplayList& l) {
         // The clip ends at y = 4 and the fill starts at y = 14, so limiting the group to the clip
         // in force at its push would cut the fill away.
         l.PushClipRect({0, 0, 20, 4});
         l.PushOpacity(0.5f);
         l.PopClip();
         l.FillRect({8, 14, 40, 30}, kRed);
         l.PopOpacity();
       },
       [](DisplayList& l) {
         l.PushOpacity(0.5f);
         l.FillRect({8, 14, 40, 30}, kRed);
         l.PopOpacity();
       },
       {}},
      {"a group at full opacity outliving the clip it was pushed in", Scene,
       with([](DisplayList& l) {
         l.PushClipRoundedRect({100, 0, 60, 20}, CornerRadii::All(6));
         l.PushOpacity(1);
         l.PopClip();
         l.FillRect({10, 100, 40, 30}, kBlue);
         l.PopOpacity();
       }),
       {}},
      {"a scaled group left open, closed through a clip that goes",
       [](DisplayList& l) {
         l.PushScaledGroup(1, 0.9f, {70, 110});
         l.FillRect({30, 80, 80, 60}, kRed);
         // The lists differ in this trailing clip alone, and nothing is drawn after it. It is
         // still in force when the end of the list closes the group, and its edge at x = 70 runs
         // through the middle of the group, which spans 34 to 106 once scaled.
         l.PushClipRect({0, 0, 70, 160});
       },
       [](DisplayList& l) {
         l.PushScaledGroup(1, 0.9f, {70, 110});
         l.FillRect({30, 80, 80, 60}, kRed);
       },
       {}},
      // Damage from elsewhere reaching part of a scaled group: redrawn whole or not at all.
      {"a kept page changing beneath part of a scaled group",
       [](DisplayList& l) {
         // Kept returns a recipe, which is run at once on the same list. The card that changes
         // spans y 50 to 80, while the scaled group over it spans 45 to 135, so the change reaches
         // part of the group.
         Kept(Scene, Color{0x52000000})(l);
         l.PushScaledGroup(0.7f, 0.9f, {60, 90});
         l.FillRect({30, 40, 60, 100}, kBlue);
         l.PopOpacity();
       },
       [](DisplayList& l) {
         Kept(OtherScene, Color{0x52000000})(l);
         l.PushScaledGroup(0.7f, 0.9f, {60, 90});
         l.FillRect({30, 40, 60, 100}, kBlue);
         l.PopOpacity();
       },
       {}},
      {"two changes merged across a scaled group",
       [](DisplayList& l) {
         // Neither changed square touches the group, which spans about x 80.7 to 94.2. A rectangle
         // joining the two, 60 to 120 by 30 to 90, does cut through it.
         l.FillRect({60, 30, 10, 10}, kRed);
         l.PushScaledGroup(0.7f, 0.9f, {87, 70});
         l.FillRect({80, 10, 15, 120}, kBlue);
         l.PopOpacity();
         l.FillRect({110, 80, 10, 10}, kRed);
       },
       [](DisplayList& l) {
         l.FillRect({60, 30, 10, 10}, Color{0xFF20A040});
         l.PushScaledGroup(0.7f, 0.9f, {87, 70});
         l.FillRect({80, 10, 15, 120}, kBlue);
         l.PopOpacity();
         l.FillRect({110, 80, 10, 10}, Color{0xFF20A040});
       },
       {}},
  };
}

TEST(FrameDamage, RedrawingTheDamageEqualsDrawingWhole) {
  for (float scale : {1.0f, 1.25f, 1.5f}) {
    for (const Change& change : Changes()) {
      SCOPED_TRACE(change.name + " at " + std::to_string(scale));
      DisplayList before, after;
      change.before(before);
      change.after(after);
      const Size size{200, 160};
      // The sizes come out whole at all three scales, for example 200 * 1.25 = 250 and 160 * 1.25
      // = 200, so the conversion to int drops nothing.
      PixelBuffer retained(int(size.width * scale), int(size.height * scale));
      FrameRenderer renderer;
      // The first frame has nothing to compare with and comes back as one rectangle. It fills the
      // buffer that the later frames build on.
      ASSERT_EQ(renderer.Render(before, retained.view(), scale, kPage).size(), 1u);
      // Back and forth, as an animation goes: from the second change on, what the frame
      // before kept (a layer) may be reused. Before the fourth, the frames rest: every kept
      // layer and sample goes, and the frames after must not depend on them.
      int frame = 0;
      for (const DisplayList* next : {&after, &before, &after, &before, &after}) {
        if (++frame == 4) {
          renderer.Rest();
          EXPECT_EQ(renderer.keptBytes(), 0u);
        }
        // Render draws into the retained buffer in place, so the old pixels must be copied
        // beforehand.
        const PixelBuffer shown = retained;
        const auto damage = renderer.Render(*next, retained.view(), scale, kPage);
        EXPECT_FALSE(damage.empty());
        // Only the damage is presented: no pixel may change outside it.
        int unpresented = 0;
        for (int y = 0; y < retained.height(); ++y) {
          for (int x = 0; x < retained.width(); ++x) {
            // Counts a pixel if it changed and no damage rectangle holds it; x1 and y1 are
            // exclusive.
            unpresented += retained.view().At(x, y) != shown.view().At(x, y) &&
                           std::none_of(damage.begin(), damage.end(), [&](const IntRect& r) {
                             return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                           });
          }
        }
        EXPECT_EQ(unpresented, 0) << "pixels changed outside the damage";
        for (const IntRect& r : damage) {
          if (change.within.Empty()) continue;
          // Rounds outwards to whole pixels: at 1.25 a bottom edge of 82 becomes 102.5 and allows
          // 103.
          EXPECT_GE(r.x0, std::floor(change.within.x0 * scale));
          EXPECT_GE(r.y0, std::floor(change.within.y0 * scale));
          EXPECT_LE(r.x1, std::ceil(change.within.x1 * scale));
          EXPECT_LE(r.y1, std::ceil(change.within.y1 * scale));
        }
        // The reference is drawn into a new buffer without any earlier frame, and the comparison
        // below is exact, with no tolerance for rounding.
        auto whole = RenderToBuffer(*next, size, scale, kPage);
        ASSERT_TRUE(whole.ok());
        int differing = 0;
        for (int y = 0; y < retained.height(); ++y) {
          for (int x = 0; x < retained.width(); ++x) differing += retained.view().At(x, y) != whole->view().At(x, y);
        }
        EXPECT_EQ(differing, 0) << (next == &after ? "after" : "before");
      }
    }
  }
}

TEST(FrameDamage, TheWholeTargetWhenItsPixelsOrGeometryChanged) {
  DisplayList list;
  Scene(list);
  FrameDamage damage;
  const IntRect all{0, 0, 200, 160};
  // Compare remembers what it was given, so the order of these calls matters: each step below
  // changes one argument and keeps the rest from the call before. The first call has no
  // predecessor and damages the whole target.
  EXPECT_EQ(damage.Compare(list, 1, 200, 160, kPage), std::vector<IntRect>{all});
  EXPECT_TRUE(damage.Compare(list, 1, 200, 160, kPage).empty());
  EXPECT_EQ(damage.Compare(list, 1, 200, 160, kRed), std::vector<IntRect>{all}) << "another background";
  EXPECT_EQ(damage.Compare(list, 1.25f, 200, 160, kRed), std::vector<IntRect>{all}) << "another scale";
  EXPECT_EQ(damage.Compare(list, 1.25f, 210, 160, kRed), (std::vector<IntRect>{{0, 0, 210, 160}})) << "another size";
  // Forgets the previous frame, so the same arguments that would otherwise give no damage give the
  // whole target.
  damage.Invalidate();
  EXPECT_EQ(damage.Compare(list, 1.25f, 210, 160, kRed), (std::vector<IntRect>{{0, 0, 210, 160}})) << "pixels lost";

  // Another buffer behind the same renderer is drawn whole.
  FrameRenderer renderer;
  PixelBuffer a(200, 160), b(200, 160);
  renderer.Render(list, a.view(), 1, kPage);
  EXPECT_TRUE(renderer.Render(list, a.view(), 1, kPage).empty());
  EXPECT_EQ(renderer.Render(list, b.view(), 1, kPage).size(), 1u);
}

TEST(FrameDamage, AKeptPageFollowsItsTarget) {
  // The surface beneath a dialog through a resize, lost pixels and another buffer, and
  // handed back to a target of another size.
  FrameRenderer renderer;
  DisplayList kept, plain;
  Kept(Scene, Color{0x52000000})(kept);
  Scene(plain);
  PixelBuffer small(200, 160), large(230, 180), other(230, 180);
  // Draws with the one long-lived renderer and compares with a fresh drawing of the same list. The
  // renderer carries its state from call to call, so the order of the calls below is part of the
  // test.
  auto expectWhole = [&](const DisplayList& list, PixelBuffer& target, float scale, const char* what) {
    renderer.Render(list, target.view(), scale, kPage);
    // RenderToBuffer takes unscaled units, so the pixel size is divided back: 230 / 1.15 = 200.
    auto whole = RenderToBuffer(list, {target.width() / scale, target.height() / scale}, scale, kPage);
    ASSERT_TRUE(whole.ok());
    int differing = 0;
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) differing += target.view().At(x, y) != whole->view().At(x, y);
    }
    EXPECT_EQ(differing, 0) << what;
  };
  expectWhole(plain, small, 1, "plain");
  expectWhole(kept, small, 1, "kept");
  expectWhole(kept, large, 1, "kept, resized");
  // Spoils a pixel behind the renderer's back. The list, scale and buffer stay the same, so
  // without Invalidate nothing would tell the renderer to draw over it.
  large.view().Row(100)[100] = 0xFF00FF00;
  renderer.Invalidate();
  expectWhole(kept, large, 1, "kept, pixels lost");
  expectWhole(kept, other, 1, "kept, another buffer");
  expectWhole(kept, other, 1.15f, "kept, another scale");
  expectWhole(plain, small, 1, "handed back to a smaller target");
  expectWhole(kept, large, 1, "kept again, from another buffer");
}

TEST(FrameDamage, AGroupAtOpacityZeroDamagesNothing) {
  // An upcoming page (drawn ahead, shown later) comes and goes without a redraw.
  DisplayList plain, upcoming;
  Scene(plain);
  Scene(upcoming);
  upcoming.PushUpcomingGroup();
  upcoming.FillRect({10, 10, 100, 80}, kRed);
  // A visible opacity nested in the upcoming group must still count as invisible, since the outer
  // group is at 0.
  upcoming.PushOpacity(0.5f);
  upcoming.FillRect({20, 20, 10, 10}, kRed);
  upcoming.PopOpacity();
  upcoming.PopOpacity();
  FrameDamage damage;
  // Sets the frame to compare with; its own damage, the whole target, is of no interest here.
  damage.Compare(plain, 1, 200, 160, kPage);
  EXPECT_TRUE(damage.Compare(upcoming, 1, 200, 160, kPage).empty());
  EXPECT_TRUE(damage.Compare(plain, 1, 200, 160, kPage).empty());
}

TEST(FrameDamage, CoalescingKeepsDistantRectsApartAndBoundsTheCount) {
  // Two controls far apart stay two rects; neighbours and overlaps join.
  auto two = CoalesceDamage({{10, 10, 60, 40}, {800, 700, 860, 730}}, 1050, 820, 6);
  EXPECT_EQ(two.size(), 2u);
  // The first two overlap, and the third starts 2 pixels to the right of the second, at 92 after
  // 90. All three join into their bounding box.
  auto joined = CoalesceDamage({{10, 10, 60, 40}, {50, 30, 90, 60}, {92, 10, 120, 40}}, 1050, 820, 6);
  EXPECT_EQ(joined, std::vector<IntRect>{(IntRect{10, 10, 120, 60})});
  // Many scattered ones: never more than asked for, and every pixel still covered.
  std::vector<IntRect> scattered;
  // The multipliers scatter 8 x 8 squares, and the remainders keep them within 1007 by 787, so
  // none is cut by the target's edge.
  for (int i = 0; i < 20; ++i) scattered.push_back({(i * 97) % 1000, (i * 211) % 780, (i * 97) % 1000 + 8, (i * 211) % 780 + 8});
  auto few = CoalesceDamage(scattered, 1050, 820, 6);
  EXPECT_LE(few.size(), 6u);
  for (const IntRect& s : scattered) {
    bool covered = false;
    // Asks for a single result that holds the whole square, which is stricter than several results
    // covering it between them.
    for (const IntRect& r : few) covered |= r.x0 <= s.x0 && r.y0 <= s.y0 && r.x1 >= s.x1 && r.y1 >= s.y1;
    EXPECT_TRUE(covered);
  }
  for (size_t i = 0; i < few.size(); ++i) {
    // Results must not overlap, so no pixel belongs to two of them.
    for (size_t j = i + 1; j < few.size(); ++j) EXPECT_TRUE(Intersect(few[i], few[j]).Empty()) << "overlapping";
  }
  // Rects outside the target are cut to it; covering most of it gives all of it.
  EXPECT_TRUE(CoalesceDamage({{-50, -50, -1, -1}}, 100, 100, 6).empty());
  // The second rectangle is cut to 0 to 100 by 82 to 100. Together they cover 8000 + 1800 of 10000
  // pixels, so the whole target is returned, including the 2 rows between them.
  EXPECT_EQ(CoalesceDamage({{0, 0, 100, 80}, {-5, 82, 100, 200}}, 100, 100, 6),
            std::vector<IntRect>{(IntRect{0, 0, 100, 100})});
}

}  // namespace
}  // namespace kv
