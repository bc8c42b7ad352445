// Inputs no caller should send, which must still draw nothing (or only what fits the
// target) and never touch memory outside it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "portable/raster/rasterizer.h"
#include "tests/raster/raster_test_util.h"

namespace kv {
namespace {

// NaN compares false with everything, so a check such as width <= 0 lets it through, while !(width
// > 0) stops it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr Color kRed{0xFFFF0000u};
// Neither the cleared 0 nor the red the cases draw, so a stray write of either one shows.
constexpr uint32_t kGuard = 0x12345678u;

// A glyph source that hands out masks whose sizes lie about their coverage.
class LyingGlyphs : public GlyphSource {
 public:
  // short_ claims 50 x 50 = 2500 coverage bytes but holds 10. far_ holds its full 2 x 2 = 4 bytes,
  // but its left is the largest int, so left + width worked out in int would overflow.
  LyingGlyphs() {
    short_.width = 50;
    short_.height = 50;
    short_.coverage.assign(10, 255);
    far_.width = 2;
    far_.height = 2;
    far_.left = std::numeric_limits<int>::max();
    far_.top = std::numeric_limits<int>::min();
    far_.coverage.assign(4, 255);
  }
  // Points into this object, so a mask lives only as long as the glyph source.
  const GlyphMask* Mask(uint32_t glyph, float, int) override { return glyph == 1 ? &short_ : &far_; }

 private:
  GlyphMask short_, far_;
};

// How many of the 64 target pixels must end up non-zero: none, all, or at least one but not all.
enum class Expect { kNothing, kAll, kSome };

struct Case {
  const char* name;
  std::function<void(DisplayList&)> record;
  float scale;
  Expect expect;
};

// Each case draws its list into an 8 x 8 window of a guarded 12 x 12 buffer, then checks the
// border and counts the drawn pixels. The count looks for non-zero values, not colours, so kAll
// tells that the target was covered, not how it was blended.
TEST(Robustness, BadInputsDrawNothingOrStayInBounds) {
  // The lambdas capture picture, empty and stops by reference, so these must outlive the loop that
  // calls record.
  auto picture = test::SolidPicture(4, 4, 0xFFFF0000u);
  auto empty = std::make_shared<const PixelBuffer>();
  GradientStop stops[] = {{0, kRed}, {1, Color{0xFF0000FFu}}};
  const Case cases[] = {
      {"NaN rect", [](DisplayList& l) { l.FillRect({kNaN, 0, 4, 4}, kRed); }, 1, Expect::kNothing},
      {"infinite size", [](DisplayList& l) { l.FillRect({0, 0, kInf, 4}, kRed); }, 1, Expect::kNothing},
      {"negative size", [](DisplayList& l) { l.FillRect({6, 6, -4, -4}, kRed); }, 1, Expect::kNothing},
      {"huge rect", [](DisplayList& l) { l.FillRect({-1e30f, -1e30f, 3e30f, 3e30f}, kRed); }, 1, Expect::kAll},
      {"huge rect at 2x", [](DisplayList& l) { l.FillRect({-1e9f, -1e9f, 3e9f, 3e9f}, kRed); }, 2, Expect::kAll},
      {"zero scale", [](DisplayList& l) { l.FillRect({0, 0, 8, 8}, kRed); }, 0, Expect::kNothing},
      {"negative scale", [](DisplayList& l) { l.FillRect({-8, -8, 8, 8}, kRed); }, -1, Expect::kNothing},
      {"NaN scale", [](DisplayList& l) { l.FillRect({0, 0, 8, 8}, kRed); }, kNaN, Expect::kNothing},
      {"far off target", [](DisplayList& l) { l.FillRect({1e8f, 1e8f, 4, 4}, kRed); }, 1, Expect::kNothing},
      {"NaN radii", [](DisplayList& l) { l.FillRoundedRect({0, 0, 8, 8}, CornerRadii::All(kNaN), kRed); }, 1,
       Expect::kAll},
      {"huge radii", [](DisplayList& l) { l.FillRoundedRect({0, 0, 8, 8}, CornerRadii::All(1e30f), kRed); }, 1,
       Expect::kSome},
      {"stroke NaN width", [](DisplayList& l) { l.StrokeRoundedRect({0, 0, 8, 8}, {}, kNaN, kRed); }, 1,
       Expect::kNothing},
      {"stroke wider than rect", [](DisplayList& l) { l.StrokeRoundedRect({0, 0, 8, 8}, {}, 100, kRed); }, 1,
       Expect::kAll},
      {"gradient with equal ends",
       [&](DisplayList& l) { l.FillLinearGradient({0, 0, 8, 8}, {1, 1}, {1, 1}, stops); }, 1, Expect::kAll},
      {"gradient NaN end", [&](DisplayList& l) { l.FillLinearGradient({0, 0, 8, 8}, {0, 0}, {kNaN, 1}, stops); },
       1, Expect::kAll},
      {"gradient no stops", [](DisplayList& l) { l.FillLinearGradient({0, 0, 8, 8}, {0, 0}, {8, 0}, {}); }, 1,
       Expect::kNothing},
      {"empty picture", [&](DisplayList& l) { l.DrawPicture(empty, {0, 0, 8, 8}, PictureFit::kCover); }, 1,
       Expect::kNothing},
      {"picture into tiny rect",
       [&](DisplayList& l) { l.DrawPicture(picture, {0, 0, 1e-30f, 1e-30f}, PictureFit::kCover); }, 1,
       Expect::kNothing},
      {"picture huge rect",
       [&](DisplayList& l) { l.DrawPicture(picture, {-1e20f, -1e20f, 1e21f, 1e21f}, PictureFit::kFill); }, 1,
       Expect::kAll},
      {"picture NaN alignment",
       [&](DisplayList& l) { l.DrawPicture(picture, {0, 0, 8, 8}, PictureFit::kContain, {kNaN, kInf}); }, 1,
       Expect::kAll},
      {"lying glyph masks",
       [](DisplayList& l) {
         // Glyph 1 brings the mask with too little coverage, glyph 2 the one at the int limits,
         // and the third entry adds a NaN position.
         GlyphPlacement run[] = {{1, {0, 0}}, {2, {0, 0}}, {2, {kNaN, 4}}};
         l.DrawGlyphs(std::make_shared<LyingGlyphs>(), 10, kRed, run);
       },
       1, Expect::kNothing},
      {"glyphs at NaN size",
       [](DisplayList& l) {
         GlyphPlacement run[] = {{1, {0, 8}}};
         l.DrawGlyphs(std::make_shared<test::BlockGlyphs>(), kNaN, kRed, run);
       },
       1, Expect::kNothing},
      {"NaN clip hides its content",
       [](DisplayList& l) {
         // A NaN clip has to act as an empty one: ignoring it would let the fill cover the target.
         l.PushClipRect({kNaN, 0, 8, 8});
         l.FillRect({0, 0, 8, 8}, kRed);
         l.PopClip();
       },
       1, Expect::kNothing},
      {"NaN translation",
       [](DisplayList& l) {
         l.PushTranslation(kNaN, 0);
         l.FillRect({0, 0, 8, 8}, kRed);
       },
       1, Expect::kNothing},
      {"NaN and negative opacity",
       [](DisplayList& l) {
         // Both values must count as fully transparent. The pop between them keeps the NaN layer
         // from hiding the second fill.
         l.PushOpacity(kNaN);
         l.FillRect({0, 0, 8, 8}, kRed);
         l.PopOpacity();
         l.PushOpacity(-2);
         l.FillRect({0, 0, 8, 8}, kRed);
         l.PopOpacity();
       },
       1, Expect::kNothing},
      {"scaled groups that cannot be placed",
       [](DisplayList& l) {
         // Opacity is 1 in these groups, so only the scale, or the infinite centre after the loop,
         // can hide the fill.
         for (float scale : {kNaN, 0.0f, -1.0f, kInf}) {
           l.PushScaledGroup(1, scale, {4, 4});
           l.FillRect({0, 0, 8, 8}, kRed);
           l.PopOpacity();
         }
         l.PushScaledGroup(1, 0.5f, {kInf, 4});
         l.FillRect({0, 0, 8, 8}, kRed);
         l.PopOpacity();
       },
       1, Expect::kNothing},
      {"a scaled group far larger than the target",
       [](DisplayList& l) {
         // The fill reaches 4 units either side of the centre, so it grows to about 4e30 each way.
         // At half opacity its pixels are still non-zero.
         l.PushScaledGroup(0.5f, 1e30f, {4, 4});
         l.FillRect({0, 0, 8, 8}, kRed);
         l.PopOpacity();
       },
       1, Expect::kAll},
      {"opacity above one",
       [](DisplayList& l) {
         l.PushOpacity(7);
         l.FillRect({0, 0, 8, 8}, kRed);
         l.PopOpacity();
       },
       1, Expect::kAll},
      {"unbalanced pops and open pushes",
       [](DisplayList& l) {
         l.PopClip();
         l.PopOpacity();
         l.PopTranslation();
         l.PushClipRoundedRect({0, 0, 8, 8}, CornerRadii::All(0.5f));
         l.PushOpacity(0.5f);
         // With this clip still in force the last fill reaches 2 x 2 = 4 pixels, which satisfies
         // kSome; 0 or 64 would fail.
         l.PushClipRect({2, 2, 2, 2});
         l.PopOpacity();  // pops the layer while the inner clip stays
         l.FillRect({0, 0, 8, 8}, kRed);
       },
       1, Expect::kSome},
  };
  for (const Case& c : cases) {
    DisplayList list;
    c.record(list);
    // The 8 x 8 target sits inside a larger buffer whose other pixels must stay untouched.
    PixelBuffer outer(12, 12, kGuard);
    // Starts at row 2, column 2 of the outer buffer (index 26) and keeps its stride of 12, which
    // leaves two guard pixels on every side.
    PixelView target{outer.data() + 2 * 12 + 2, 8, 8, 12};
    // The guard value is non-zero too, so without this clearing untouched pixels would count as
    // drawn.
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) target.At(x, y) = 0;
    }
    Rasterizer().Render(list, target, c.scale);
    int drawn = 0;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) {
        bool inside = x >= 2 && x < 10 && y >= 2 && y < 10;
        uint32_t p = outer.view().At(x, y);
        if (!inside) {
          // ASSERT ends the whole test at the first stray write, while the EXPECTs below let the
          // remaining cases run.
          ASSERT_EQ(p, kGuard) << c.name << " wrote outside at " << x << "," << y;
        } else if (p != 0) {
          ++drawn;
        }
      }
    }
    switch (c.expect) {
      case Expect::kNothing:
        EXPECT_EQ(drawn, 0) << c.name;
        break;
      case Expect::kAll:
        EXPECT_EQ(drawn, 64) << c.name;
        break;
      case Expect::kSome:
        EXPECT_GT(drawn, 0) << c.name;
        EXPECT_LT(drawn, 64) << c.name;
        break;
    }
  }
}

// A runaway em size (found by the random lists below: the font was asked for a mask a
// billion pixels tall) must not reach the font at all.
TEST(Robustness, RunawayGlyphSizesAreNotAskedFor) {
  auto glyphs = std::make_shared<test::BlockGlyphs>();
  GlyphPlacement run[] = {{1, {0, 8}}};
  DisplayList list;
  list.DrawGlyphs(glyphs, 1e9f, kRed, run);
  // The size is judged after scaling: 2200 px must be turned away and 2000 px accepted, so the
  // limit lies between them.
  list.DrawGlyphs(glyphs, 1100, kRed, run);  // 2200 px at 2x
  test::Render(list, 8, 8, 2);
  EXPECT_EQ(glyphs->calls, 0);
  // The counter is still 0 after the first list, so the one call expected comes from this one.
  DisplayList large;
  large.DrawGlyphs(glyphs, 1000, kRed, run);  // 2000 px at 2x is still drawn
  test::Render(large, 8, 8, 2);
  EXPECT_EQ(glyphs->calls, 1);
}

TEST(Robustness, EmptyOrBrokenTargetsAreLeftAlone) {
  DisplayList list;
  list.FillRect({0, 0, 8, 8}, kRed);
  Rasterizer().Render(list, PixelView{}, 1);
  // The fill covers (0, 0), so drawing into either one-pixel view would turn this red.
  uint32_t pixel = kGuard;
  Rasterizer().Render(list, PixelView{&pixel, 1, 1, 0}, 1);  // stride below width
  Rasterizer().Render(list, PixelView{&pixel, -3, 1, 1}, 1);
  EXPECT_EQ(pixel, kGuard);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Random lists mixing every command with wild values, drawn into a guarded target at
// random scales: whatever the mix, nothing outside the target changes.
TEST(Robustness, RandomListsStayInsideTheTarget) {
  // The fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same number sequence
  // on each run.
  uint32_t seed = 20261215;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  const float wild[] = {0, 1, -1, 0.5f, 3.75f, 7, 12.3f, -40, 1e9f, -1e9f, 1e30f, kNaN, kInf, -kInf, 1e-30f};
  // A remainder of 0 picks a wild value. Otherwise the result is -10 to 29 times 0.37, so -3.7 to
  // 10.73. The int cast comes before the subtraction because an unsigned value would wrap below
  // zero.
  auto value = [&] { return next() % 4 ? float(int(next() % 40) - 10) * 0.37f : wild[next() % std::size(wild)]; };
  auto rect = [&] { return Rect{value(), value(), value(), value()}; };
  auto radii = [&] { return CornerRadii{value(), value(), value(), value()}; };
  auto color = [&] { return Color{next()}; };
  auto glyphs = std::make_shared<test::BlockGlyphs>(0);
  auto picture = test::SolidPicture(5, 3, 0x80402010u);
  for (int round = 0; round < 500; ++round) {
    DisplayList list;
    int count = int(next() % 24);
    for (int i = 0; i < count; ++i) {
      switch (next() % 13) {
        case 0: list.FillRect(rect(), color()); break;
        case 1: list.FillRoundedRect(rect(), radii(), color()); break;
        case 2: list.StrokeRoundedRect(rect(), radii(), value(), color()); break;
        case 3: {
          // The positions are neither sorted nor kept within 0 to 1, and the span passes on only
          // the first 0 to 3 stops.
          GradientStop stops[] = {{value(), color()}, {value(), color()}, {value(), color()}};
          list.FillLinearGradient(rect(), {value(), value()}, {value(), value()},
                                  std::span(stops, next() % 4));
          break;
        }
        case 4:
          list.DrawPicture(picture, rect(), PictureFit(next() % 3), {value(), value()});
          break;
        case 5: {
          GlyphPlacement run[] = {{next() % 5, {value(), value()}}, {next() % 5, {value(), value()}}};
          // Finite sizes end up at least 1, so -40 becomes 41, while NaN and infinity pass
          // through.
          list.DrawGlyphs(glyphs, std::abs(value()) + 1, color(), run);
          break;
        }
        case 6: list.PushClipRect(rect()); break;
        case 7: list.PushClipRoundedRect(rect(), radii()); break;
        case 8: list.PopClip(); break;
        case 9:
          if (next() % 2) list.PushOpacity(value());
          else list.PushScaledGroup(value(), value(), {value(), value()});
          break;
        // Pops are chosen without regard to what is open, so a list may pop too often or end with
        // pushes still open.
        case 10: list.PopOpacity(); break;
        case 11: list.PushTranslation(value(), value()); break;
        default: list.PopTranslation(); break;
      }
    }
    const float scales[] = {1, 1.25f, 1.5f, 2, 0.5f, 0, kNaN};
    float scale = scales[next() % std::size(scales)];
    PixelBuffer outer(20, 20, kGuard);
    PixelView target{outer.data() + 2 * 20 + 2, 16, 16, 20};
    // The target is not cleared first, since only the border is examined afterwards.
    Rasterizer().Render(list, target, scale);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        if (x >= 2 && x < 18 && y >= 2 && y < 18) continue;
        ASSERT_EQ(outer.view().At(x, y), kGuard) << "round " << round << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace kv
