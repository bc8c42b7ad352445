#include "portable/raster/rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "portable/raster/pixel_math.h"
#include "portable/raster/text_coverage_curve.h"
#include "tests/raster/raster_test_util.h"

namespace kv {
namespace {

using test::A;
using test::B;
using test::G;
using test::R;
using test::Render;

constexpr Color kRed{0xFFFF0000u};
constexpr Color kBlack{0xFF000000u};

TEST(Rasterizer, FourByFourFillAtEachScale) {
  DisplayList list;
  list.FillRect({0, 0, 4, 4}, Color{0xFF336699u});
  for (float scale : {1.0f, 2.0f}) {
    int side = int(4 * scale);
    PixelBuffer out = Render(list, side + 2, side + 2, scale);
    for (int y = 0; y < side + 2; ++y) {
      for (int x = 0; x < side + 2; ++x) {
        EXPECT_EQ(out.view().At(x, y), x < side && y < side ? 0xFF336699u : 0u) << x << "," << y << " @" << scale;
      }
    }
  }
}

TEST(Rasterizer, HalfPixelOffsetRectHasHalfCoveredEdges) {
  DisplayList list;
  list.FillRect({0.5f, 0, 2, 1}, Color{0xFFFFFFFFu});
  PixelBuffer out = Render(list, 4, 1);
  EXPECT_EQ(out.view().At(0, 0), 0x80808080u);
  EXPECT_EQ(out.view().At(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(out.view().At(2, 0), 0x80808080u);
  EXPECT_EQ(out.view().At(3, 0), 0u);
}

TEST(Rasterizer, AdjacentRectsOnPixelEdgesLeaveNoSeam) {
  // Logical edges at whole device pixels for scale 1, 2 and 1.5 (edges at multiples of 2).
  for (float scale : {1.0f, 1.5f, 2.0f}) {
    DisplayList list;
    for (int i = 0; i < 4; ++i) list.FillRect({float(2 * i), 0, 2, 2}, kRed);
    PixelBuffer out = Render(list, int(8 * scale), int(2 * scale), scale);
    for (int x = 0; x < out.width(); ++x) EXPECT_EQ(out.view().At(x, 0), 0xFFFF0000u) << x << " @" << scale;
  }
}

TEST(Rasterizer, RoundedRectCornersAtScale) {
  DisplayList list;
  list.FillRoundedRect({0, 0, 20, 20}, CornerRadii::All(5), kRed);
  PixelBuffer out = Render(list, 40, 40, 2);  // radius 10 physical
  EXPECT_EQ(out.view().At(0, 0), 0u);
  EXPECT_EQ(out.view().At(39, 39), 0u);
  EXPECT_EQ(out.view().At(20, 20), 0xFFFF0000u);
  EXPECT_EQ(out.view().At(20, 0), 0xFFFF0000u);  // straight top edge
  EXPECT_NEAR(A(out.view().At(1, 5)), 0.88 * 255, 4);  // centre 0.38 inside the arc
  // Per-corner radii: only the top left is round.
  DisplayList one;
  one.FillRoundedRect({0, 0, 10, 10}, {5, 0, 0, 0}, kRed);
  PixelBuffer corner = Render(one, 10, 10);
  EXPECT_EQ(A(corner.view().At(0, 0)), 0);
  EXPECT_EQ(corner.view().At(9, 0), 0xFFFF0000u);
  EXPECT_EQ(corner.view().At(9, 9), 0xFFFF0000u);
  EXPECT_EQ(corner.view().At(0, 9), 0xFFFF0000u);
}

TEST(Rasterizer, StrokeLiesInsideTheRect) {
  DisplayList list;
  list.StrokeRoundedRect({1, 1, 8, 8}, {}, 1, kRed);
  PixelBuffer out = Render(list, 10, 10);
  EXPECT_EQ(out.view().At(0, 0), 0u);
  EXPECT_EQ(out.view().At(1, 1), 0xFFFF0000u);
  EXPECT_EQ(out.view().At(5, 8), 0xFFFF0000u);
  EXPECT_EQ(out.view().At(8, 5), 0xFFFF0000u);
  EXPECT_EQ(out.view().At(2, 2), 0u);
  EXPECT_EQ(out.view().At(9, 9), 0u);
  // Rounded outline: the band follows the arc, the middle stays empty.
  DisplayList round;
  round.StrokeRoundedRect({0, 0, 40, 20}, CornerRadii::All(10), 2, kRed);
  PixelBuffer r = Render(round, 40, 20);
  EXPECT_EQ(A(r.view().At(20, 10)), 0);
  EXPECT_EQ(r.view().At(20, 0), 0xFFFF0000u);
  EXPECT_EQ(A(r.view().At(0, 0)), 0);
  EXPECT_GT(A(r.view().At(3, 3)), 100);  // on the band at 45 degrees
}

TEST(Rasterizer, ThinStrokesLandOnWholePixelsAtEveryScale) {
  // A 1 px outline of a rect that starts off the pixel grid at most scales: each side is
  // whole solid pixels (as many as the scaled width rounds to, at least one), with
  // nothing grey beside it.
  DisplayList list;
  list.StrokeRoundedRect({3.3f, 2.7f, 30, 20}, CornerRadii::All(4), 1, kRed);
  for (float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.5f}) {
    PixelBuffer out = Render(list, 100, 80, scale);
    const int solid = std::max(1, int(std::lround(scale)));
    auto column = [&](int x) {  // the alphas down column x
      std::vector<int> alphas;
      for (int y = 0; y < out.height(); ++y) alphas.push_back(A(out.view().At(x, y)));
      return alphas;
    };
    const std::vector<int> middle = column(int(18 * scale));  // through the top and bottom sides
    int full = 0, partial = 0;
    for (int a : middle) {
      full += a == 255;
      partial += a > 0 && a < 255;
    }
    EXPECT_EQ(full, 2 * solid) << scale;
    EXPECT_EQ(partial, 0) << scale;
    EXPECT_EQ(middle[size_t(std::lround(2.7f * scale))], 255) << scale;  // the top edge rounded
  }
}

TEST(Rasterizer, GlyphPensKeepTheirFractionAsASubpixelPhase) {
  struct Case {
    float x, scale;
    int pixel, phase;
  };
  const Case cases[] = {
      {2.0f, 1, 2, 0},  {2.25f, 1, 2, 1},  {2.5f, 1, 2, 2},    {2.74f, 1, 2, 3},  {2.9f, 1, 3, 0},  // nearest quarter
      {1.3f, 1.5f, 2, 0}, {1.5f, 1.5f, 2, 1}, {-0.3f, 1, -1, 3},                                  // scaled, negative
  };
  for (const Case& c : cases) {
    auto glyphs = std::make_shared<test::BlockGlyphs>(255);
    GlyphPlacement run[] = {{3, {c.x + 4, 10}}};
    DisplayList list;
    list.PushTranslation(-4, 0);
    list.DrawGlyphs(glyphs, 10, kRed, run);
    list.PopTranslation();
    PixelBuffer out = Render(list, 40, 30, c.scale);
    ASSERT_EQ(glyphs->phases.size(), 1u) << c.x;
    EXPECT_EQ(glyphs->phases[0], c.phase) << c.x << " at " << c.scale;
    const int row = int(std::lround(10 * c.scale)) - 1;
    int first = -1;
    for (int x = 0; x < out.width() && first < 0; ++x) {
      if (out.view().At(x, row) != 0) first = x;
    }
    EXPECT_EQ(first, std::max(0, c.pixel)) << c.x << " at " << c.scale;
  }
}

TEST(Rasterizer, VerticalGradientMidpointAndDiagonal) {
  DisplayList list;
  GradientStop stops[] = {{0, Color{0x00000000u}}, {1, Color{0xD9000000u}}};
  list.FillLinearGradient({0, 0, 1, 100}, {0, 0}, {0, 100}, stops);
  PixelBuffer out = Render(list, 1, 100);
  EXPECT_NEAR(A(out.view().At(0, 0)), 1, 1);
  EXPECT_NEAR(A(out.view().At(0, 50)), 0.85 * 255 * 50.5 / 100, 1.5);
  EXPECT_NEAR(A(out.view().At(0, 99)), 0.85 * 255 * 99.5 / 100, 1.5);

  DisplayList diagonal;
  GradientStop bw[] = {{0, Color{0xFF000000u}}, {1, Color{0xFFFFFFFFu}}};
  diagonal.FillLinearGradient({0, 0, 10, 10}, {0, 0}, {10, 10}, bw);
  PixelBuffer d = Render(diagonal, 10, 10);
  EXPECT_EQ(d.view().At(3, 6), d.view().At(6, 3));  // same distance along the axis
  EXPECT_LT(R(d.view().At(0, 0)), 20);
  EXPECT_GT(R(d.view().At(9, 9)), 235);
}

// Drawing is per pixel and a region only clips: whatever strips a frame is drawn in (as
// its damage is), each pixel comes out as the frame drawn whole makes it.
TEST(Rasterizer, RegionsDrawWhatTheWholeFrameDraws) {
  auto glyphs = std::make_shared<test::BlockGlyphs>(0);
  auto picture = std::make_shared<const PixelBuffer>(test::FourColours());
  const GradientStop stops[] = {{0, Color{0xFF2060C0u}}, {0.4f, Color{0x80E0A020u}}, {1, Color{0xFF10A040u}}};
  const GlyphPlacement run[] = {{3, {6.3f, 40}}, {5, {14.55f, 40}}};
  DisplayList list;
  list.FillLinearGradient({0.3f, 1.7f, 57.1f, 44.6f}, {3.1f, 2.9f}, {50.7f, 31.3f}, stops);
  list.FillLinearGradient({11.2f, 5.5f, 30.9f, 9.3f}, {40.2f, 3}, {12.6f, 14.4f}, stops);
  // Found by search: at scale 2 a pixel's t lies so near the middle between two entries of
  // the ramp that t stepped from another pixel of its row lands on the other side.
  const GradientStop far[] = {{0, Color{0xFF04F13Cu}}, {1, Color{0xFFFB0E3Cu}}};
  list.FillLinearGradient({28.1658783f, -1.59823179f, 34, 18.25f}, {28.1658783f, -1.59823179f},
                          {56.3682709f, -6.87561703f}, far);
  list.PushClipRoundedRect({4.5f, 3.25f, 50, 40}, CornerRadii::All(9));
  list.PushOpacity(0.6f);
  list.FillLinearGradient({-3.3f, 20.1f, 70, 12.2f}, {-3.3f, 0}, {66.6f, 0}, stops);
  list.DrawPicture(picture, {30.4f, 6.6f, 17.3f, 13.1f}, PictureFit::kFill);
  list.DrawGlyphs(glyphs, 9, Color{0xFF101010u}, run);
  list.PopOpacity();
  list.PopClip();
  for (float scale : {1.0f, 1.25f, 1.5f, 2.0f}) {
    const int w = int(60 * scale), h = int(48 * scale);
    const PixelBuffer whole = Render(list, w, h, scale);
    for (int strip : {1, 3, 7, 16}) {
      std::vector<IntRect> regions;
      for (int x = 0; x < w; x += strip) regions.push_back({x, 0, std::min(x + strip, w), h});
      PixelBuffer parts(w, h);
      Rasterizer().Render(list, parts.view(), scale, regions);
      int differing = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) differing += parts.view().At(x, y) != whole.view().At(x, y);
      }
      EXPECT_EQ(differing, 0) << "strips " << strip << " px wide at " << scale;
    }
  }
}

TEST(Rasterizer, ClipsIntersectAndPop) {
  DisplayList list;
  list.PushClipRect({0, 0, 6, 6});
  list.PushClipRect({3, 3, 6, 6});
  list.FillRect({0, 0, 10, 10}, kRed);
  list.PopClip();
  list.FillRect({0, 0, 1, 1}, kBlack);  // back in the outer clip
  list.PopClip();
  list.FillRect({9, 9, 1, 1}, kBlack);  // unclipped
  PixelBuffer out = Render(list, 10, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      uint32_t want = (x >= 3 && x < 6 && y >= 3 && y < 6) ? 0xFFFF0000u : 0u;
      if ((x == 0 && y == 0) || (x == 9 && y == 9)) want = 0xFF000000u;
      EXPECT_EQ(out.view().At(x, y), want) << x << "," << y;
    }
  }
}

TEST(Rasterizer, RoundedClipIsAntiAliasedAndNests) {
  DisplayList list;
  list.PushClipRoundedRect({0, 0, 20, 20}, CornerRadii::All(10));  // a circle
  list.PushClipRect({0, 0, 10.5f, 20});
  list.FillRect({0, 0, 20, 20}, kRed);
  list.PopClip();
  list.PopClip();
  PixelBuffer out = Render(list, 20, 20);
  EXPECT_EQ(A(out.view().At(0, 0)), 0);
  EXPECT_EQ(out.view().At(5, 10), 0xFFFF0000u);
  EXPECT_EQ(A(out.view().At(10, 10)), 128);  // the half-pixel edge of the inner clip
  EXPECT_EQ(A(out.view().At(15, 10)), 0);
  EXPECT_NEAR(A(out.view().At(1, 5)), 0.88 * 255, 4);  // centre 0.38 inside the circle
}

TEST(Rasterizer, GroupOpacityDoesNotShowOverlapThrough) {
  DisplayList list;
  list.PushOpacity(0.5f);
  list.FillRect({0, 0, 6, 4}, kBlack);
  list.FillRect({3, 0, 6, 4}, kBlack);
  list.PopOpacity();
  PixelBuffer out = Render(list, 10, 4, 1, 0xFFFFFFFFu);
  EXPECT_EQ(out.view().At(1, 1), 0xFF7F7F7Fu);
  EXPECT_EQ(out.view().At(4, 1), 0xFF7F7F7Fu);  // the overlap, same as the rest
  EXPECT_EQ(out.view().At(9, 1), 0xFFFFFFFFu);

  DisplayList nested;  // opacities multiply; 0 hides; 1 draws through
  nested.PushOpacity(0.5f);
  nested.PushOpacity(0.5f);
  nested.FillRect({0, 0, 1, 1}, kRed);
  nested.PopOpacity();
  nested.PushOpacity(0);
  nested.FillRect({1, 0, 1, 1}, kRed);
  nested.PopOpacity();
  nested.PushOpacity(1);
  nested.FillRect({2, 0, 1, 1}, kRed);
  nested.PopOpacity();
  nested.PopOpacity();
  PixelBuffer n = Render(nested, 3, 1);
  EXPECT_NEAR(A(n.view().At(0, 0)), 64, 1);
  EXPECT_EQ(n.view().At(1, 0), 0u);
  EXPECT_EQ(n.view().At(2, 0), 0x80800000u);
}

TEST(Rasterizer, OpacityLayerInsideARoundedClip) {
  DisplayList list;
  list.PushClipRoundedRect({0, 0, 10, 10}, CornerRadii::All(5));
  list.PushOpacity(0.5f);
  list.FillRect({0, 0, 10, 10}, kRed);
  list.PopOpacity();
  list.PopClip();
  PixelBuffer out = Render(list, 10, 10);
  EXPECT_EQ(out.view().At(5, 5), 0x80800000u);
  EXPECT_EQ(A(out.view().At(0, 0)), 0);
}

TEST(Rasterizer, TranslationsAddUpAndPop) {
  DisplayList list;
  list.PushTranslation(2, 1);
  list.PushTranslation(1, 1);
  list.FillRect({0, 0, 1, 1}, kRed);
  list.PopTranslation();
  list.FillRect({0, 0, 1, 1}, kBlack);
  list.PopTranslation();
  list.FillRect({0, 0, 1, 1}, kBlack);
  PixelBuffer out = Render(list, 8, 8, 2);
  EXPECT_EQ(out.view().At(6, 4), 0xFFFF0000u);
  EXPECT_EQ(out.view().At(7, 5), 0xFFFF0000u);
  EXPECT_EQ(out.view().At(4, 2), 0xFF000000u);
  EXPECT_EQ(out.view().At(0, 0), 0xFF000000u);
}

TEST(Rasterizer, PictureAtItsOwnSizeIsCopiedExactly) {
  auto picture = std::make_shared<PixelBuffer>(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) picture->view().At(x, y) = 0xFF000000u | uint32_t(x * 60 << 16) | uint32_t(y * 100);
  }
  picture->view().At(1, 1) = 0x80400000u;  // translucent pixels stay premultiplied
  DisplayList list;
  list.DrawPicture(picture, {2, 1, 4, 3}, PictureFit::kFill);
  PixelBuffer out = Render(list, 8, 5);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(out.view().At(x + 2, y + 1), picture->view().At(x, y)) << x << "," << y;
  }
  EXPECT_EQ(out.view().At(0, 0), 0u);
  EXPECT_EQ(out.view().At(6, 1), 0u);
}

TEST(Rasterizer, KeptPictureSamplesFollowThePictureAndItsPlace) {
  // One rasteriser across frames keeps what it sampled; a different picture in the same
  // place, or the same picture moved, must not show the old samples.
  Rasterizer rasterizer;
  auto frame = [&](std::shared_ptr<const PixelBuffer> picture, float x) {
    DisplayList list;
    list.DrawPicture(std::move(picture), {x, 0, 4, 4}, PictureFit::kFill);
    PixelBuffer out(8, 4);
    rasterizer.Render(list, out.view(), 1);
    return out;
  };
  auto red = test::SolidPicture(2, 2, 0xFFFF0000u);
  EXPECT_EQ(frame(red, 0).view().At(1, 1), 0xFFFF0000u);
  EXPECT_EQ(frame(red, 0).view().At(1, 1), 0xFFFF0000u);
  EXPECT_EQ(frame(test::SolidPicture(2, 2, 0xFF0000FFu), 0).view().At(1, 1), 0xFF0000FFu);
  PixelBuffer moved = frame(red, 4);
  EXPECT_EQ(moved.view().At(1, 1), 0u);
  EXPECT_EQ(moved.view().At(5, 1), 0xFFFF0000u);
}

TEST(Rasterizer, CoverShowsTheAlignedPartOfThePicture) {
  // 200 x 100: left half red, right half blue, drawn into a 100 x 100 square.
  auto picture = std::make_shared<PixelBuffer>(200, 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) picture->view().At(x, y) = x < 100 ? 0xFFFF0000u : 0xFF0000FFu;
  }
  auto draw = [&](Alignment align) {
    DisplayList list;
    list.DrawPicture(picture, {0, 0, 100, 100}, PictureFit::kCover, align);
    return Render(list, 100, 100);
  };
  EXPECT_EQ(draw({-1, 0}).view().At(99, 50), 0xFFFF0000u);
  EXPECT_EQ(draw({1, 0}).view().At(0, 50), 0xFF0000FFu);
  // At 0.35 the picture starts at (100 - 200) * 0.675 = -67.5: the red/blue edge lands at 32.5.
  PixelBuffer a = draw({0.35f, 0});
  EXPECT_EQ(a.view().At(31, 50), 0xFFFF0000u);
  EXPECT_EQ(a.view().At(34, 50), 0xFF0000FFu);
  EXPECT_NEAR(R(a.view().At(32, 50)), 128, 2);  // the edge falls in the middle of pixel 32
}

TEST(Rasterizer, ContainLeavesTheRestOfTheRectUntouched) {
  DisplayList list;
  list.DrawPicture(test::SolidPicture(10, 20, 0xFFFF0000u), {0, 0, 20, 20}, PictureFit::kContain, {-1, 0});
  PixelBuffer out = Render(list, 20, 20);
  EXPECT_EQ(out.view().At(9, 10), 0xFFFF0000u);
  EXPECT_EQ(out.view().At(10, 10), 0u);
}

TEST(Rasterizer, StrongDownscaleAveragesInsteadOfAliasing) {
  // A one-pixel checkerboard shrunk 7x: bilinear alone would land on single source pixels
  // and show a black and white pattern; the halved copies give an even grey.
  auto board = std::make_shared<PixelBuffer>(56, 56);
  for (int y = 0; y < 56; ++y) {
    for (int x = 0; x < 56; ++x) board->view().At(x, y) = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
  }
  DisplayList list;
  list.DrawPicture(board, {0, 0, 8, 8}, PictureFit::kFill);
  Rasterizer rasterizer;
  PixelBuffer out(8, 8);
  rasterizer.Render(list, out.view(), 1);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_NEAR(G(out.view().At(x, y)), 128, 12) << x << "," << y;
  }
  // The same rasteriser draws it again from its kept levels with the same result.
  PixelBuffer again(8, 8);
  rasterizer.Render(list, again.view(), 1);
  EXPECT_EQ(std::vector<uint32_t>(again.data(), again.data() + 64), std::vector<uint32_t>(out.data(), out.data() + 64));
}

TEST(Rasterizer, GlyphMasksAreTintedAndPlacedOnTheBaseline) {
  auto glyphs = std::make_shared<test::BlockGlyphs>(255);
  GlyphPlacement run[] = {{1, {2, 10}}, {0, {6, 10}}, {2, {8, 10}}};
  DisplayList list;
  list.DrawGlyphs(glyphs, 10, Color{0x80FF0000u}, run);
  PixelBuffer out = Render(list, 16, 12);
  // Glyph 1: 3 wide, 7 tall, standing on y = 10 from x = 2.
  EXPECT_EQ(out.view().At(2, 3), 0x80800000u);
  EXPECT_EQ(out.view().At(4, 9), 0x80800000u);
  EXPECT_EQ(out.view().At(2, 2), 0u);
  EXPECT_EQ(out.view().At(2, 10), 0u);
  EXPECT_EQ(out.view().At(5, 5), 0u);
  EXPECT_EQ(out.view().At(8, 5), 0x80800000u);  // glyph 2 after the space
  // At scale 2 the font is asked for 20 px masks and the pen moves to (4, 20).
  PixelBuffer big = Render(list, 32, 24, 2);
  EXPECT_EQ(big.view().At(4, 6), 0x80800000u);
  EXPECT_EQ(big.view().At(4, 5), 0u);
}

TEST(Rasterizer, GlyphMaskCoverageScalesTheColour) {
  auto glyphs = std::make_shared<test::BlockGlyphs>(0);  // coverage ramps across the glyph
  GlyphPlacement run[] = {{2, {0, 10}}};
  DisplayList list;
  list.PushClipRoundedRect({0, 0, 4, 10}, CornerRadii::All(1));
  list.DrawGlyphs(glyphs, 10, Color{0xFFFFFFFFu}, run);
  list.PopClip();
  PixelBuffer out = Render(list, 8, 12);
  const int quarter = TextCoverageCurve(Color{0xFFFFFFFFu})[63];  // 255 * 1 / 4 through white text's curve
  EXPECT_EQ(out.view().At(0, 6), 0x01010101u * uint32_t(quarter));
  EXPECT_EQ(out.view().At(3, 6), 0xFFFFFFFFu);
  EXPECT_EQ(out.view().At(4, 6), 0u);  // cut by the clip
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A page as a fade-through shows it: a background, and inside a clip and a translation a
// group of shapes and text that is first upcoming (drawn ahead, a band a frame) and then
// shown at a partial opacity. `tint` stands for content that changes between frames.
void UpcomingScene(DisplayList& list, const std::shared_ptr<test::BlockGlyphs>& glyphs, bool shown, Color tint,
                   float shownScale = 1) {
  list.FillRect({0, 0, 60, 48}, Color{0xFFF4F0F8u});
  list.PushClipRect({2, 4, 54, 42});
  list.PushTranslation(1.5f, 2.25f);
  if (shown) {
    list.PushScaledGroup(0.4f, shownScale, {20, 16});
  } else {
    list.PushUpcomingGroup();
  }
  list.FillRoundedRect({0, 0, 40, 30}, CornerRadii::All(7), tint);
  const GradientStop stops[] = {{0, Color{0xFF2060C0u}}, {1, Color{0x8000A040u}}};
  list.FillLinearGradient({10, 12, 44, 20}, {10, 12}, {54, 32}, stops);
  const GlyphPlacement run[] = {{3, {4.3f, 40}}, {5, {12.6f, 40}}, {2, {21.1f, 40}}};
  list.DrawGlyphs(glyphs, 9, Color{0xFF101010u}, run);
  list.PopOpacity();
  list.PopTranslation();
  list.PopClip();
}

// A layer drawn ahead over any number of frames, finished or not when it shows, equals
// one drawn at once; one whose content changed in the meantime is not shown stale. The
// frames while it is upcoming show nothing of it.
TEST(Rasterizer, UpcomingGroupDrawnAheadEqualsDrawnAtOnce) {
  constexpr Color kBlue{0xFF3050D0u}, kGreen{0xFF30B050u};
  struct Case {
    int framesAhead;
    Color aheadTint;  // the content while upcoming; kBlue when it shows
    float shownScale = 1;  // it shows growing in
  };
  const Case cases[] = {{1, kBlue}, {2, kBlue}, {6, kBlue}, {2, kGreen}, {6, kGreen}, {2, kBlue, 0.92f}, {6, kBlue, 0.92f}};
  for (float scale : {1.0f, 1.5f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.framesAhead) + " frames ahead at " + std::to_string(scale) +
                   (c.aheadTint == kGreen ? ", content changed" : "") + " shown at " + std::to_string(c.shownScale));
      auto glyphs = std::make_shared<test::BlockGlyphs>(0);
      const int w = int(60 * scale), h = int(48 * scale);
      DisplayList ahead, hidden, shown;
      UpcomingScene(ahead, glyphs, false, c.aheadTint);
      hidden.FillRect({0, 0, 60, 48}, Color{0xFFF4F0F8u});
      UpcomingScene(shown, glyphs, true, kBlue, c.shownScale);
      PixelBuffer nothing = test::Render(hidden, w, h, scale);
      PixelBuffer expected = test::Render(shown, w, h, scale);

      Rasterizer raster;
      PixelBuffer target(w, h);
      for (int i = 0; i < c.framesAhead; ++i) {
        raster.Render(ahead, target.view(), scale);
        ASSERT_TRUE(std::equal(target.data(), target.data() + w * h, nothing.data())) << "upcoming shows";
      }
      const int callsBefore = glyphs->calls;
      raster.Render(shown, target.view(), scale);
      int differing = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) differing += target.view().At(x, y) != expected.view().At(x, y);
      }
      EXPECT_EQ(differing, 0);
      if (c.framesAhead >= 4 && c.aheadTint == kBlue) {
        // Only measured again (a mask per glyph), not drawn: the layer was ready.
        EXPECT_EQ(glyphs->calls - callsBefore, 3);
      }
    }
  }
}

}  // namespace
}  // namespace kv
