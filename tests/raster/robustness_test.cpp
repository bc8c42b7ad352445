// Inputs no caller should send, which must still draw nothing (or only what fits the
// target) and never touch memory outside it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/raster/rasterizer.h"
#include "tests/raster/raster_test_util.h"

namespace kv {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr Color kRed{0xFFFF0000u};
constexpr uint32_t kGuard = 0x12345678u;

// A glyph source that hands out masks whose sizes lie about their coverage.
class LyingGlyphs : public GlyphSource {
 public:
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
  const GlyphMask* Mask(uint32_t glyph, float) override { return glyph == 1 ? &short_ : &far_; }

 private:
  GlyphMask short_, far_;
};

enum class Expect { kNothing, kAll, kSome };

struct Case {
  const char* name;
  std::function<void(DisplayList&)> record;
  float scale;
  Expect expect;
};

TEST(Robustness, BadInputsDrawNothingOrStayInBounds) {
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
         l.PushOpacity(kNaN);
         l.FillRect({0, 0, 8, 8}, kRed);
         l.PopOpacity();
         l.PushOpacity(-2);
         l.FillRect({0, 0, 8, 8}, kRed);
         l.PopOpacity();
       },
       1, Expect::kNothing},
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
    PixelView target{outer.data() + 2 * 12 + 2, 8, 8, 12};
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

TEST(Robustness, EmptyOrBrokenTargetsAreLeftAlone) {
  DisplayList list;
  list.FillRect({0, 0, 8, 8}, kRed);
  Rasterizer().Render(list, PixelView{}, 1);
  uint32_t pixel = kGuard;
  Rasterizer().Render(list, PixelView{&pixel, 1, 1, 0}, 1);  // stride below width
  Rasterizer().Render(list, PixelView{&pixel, -3, 1, 1}, 1);
  EXPECT_EQ(pixel, kGuard);
}

}  // namespace
}  // namespace kv
