// Groups composited scaled about a centre: where the layer lands, its bilinear samples and
// anti-aliased edges, and the exact copy at scale 1.
#include "portable/raster/scaled_layer.h"

#include <gtest/gtest.h>

#include "portable/raster/canvas.h"
#include "portable/raster/picture_sampler.h"
#include "raster_test_util.h"

namespace kv {
namespace {

TEST(ScaledLayer, PlacementAboutTheCentre) {
  struct Case {
    IntRect bounds;
    float scale;
    Point centre;
    Rect expected;
  };
  const Case cases[] = {
      {{10, 20, 110, 60}, 1, {525.3f, -17.1f}, {10, 20, 100, 40}},  // exactly itself
      {{0, 0, 100, 40}, 0.5f, {50, 20}, {25, 10, 50, 20}},
      {{0, 0, 100, 40}, 0.92f, {50, 20}, {4, 1.6f, 92, 36.8f}},
      {{0, 0, 10, 10}, 2, {0, 0}, {0, 0, 20, 20}},
      {{10, 10, 20, 20}, 0.5f, {100, 0}, {55, 5, 5, 5}},  // a centre outside moves it
  };
  for (const Case& c : cases) {
    const Rect r = ScaledPlacement(c.bounds, c.scale, c.centre);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
  EXPECT_EQ(ScaledPlacement({10, 20, 110, 60}, 1, {525.3f, -17.1f}), (Rect{10, 20, 100, 40}));
}

// Premultiplied noise: no channel above alpha.
PixelBuffer Noise(int w, int h) {
  PixelBuffer p(w, h);
  uint32_t seed = 99;
  for (int i = 0; i < w * h; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const uint32_t a = seed >> 24, r = ((seed >> 16) & 255) * a / 255, g = ((seed >> 8) & 255) * a / 255;
    p.data()[i] = a << 24 | r << 16 | g << 8 | (seed & 255) * a / 255;
  }
  return p;
}

TEST(ScaledLayer, ScaleOneSamplesEveryPixelExactlyWhateverTheCentre) {
  const PixelBuffer layer = Noise(37, 23);
  for (Point centre : {Point{0, 0}, Point{525.3f, 411.7f}, Point{-1e4f, 3.3333f}}) {
    PictureSampler sampler(layer.view(), 100, 200, 1, centre, 100, 137);
    ASSERT_TRUE(sampler.valid());
    std::vector<uint32_t> row(37), portable(37);
    for (int y = 0; y < 23; ++y) {
      sampler.SampleRow(200 + y, row.data());
      sampler.SampleRowPortable(200 + y, portable.data());
      ASSERT_EQ(row, portable);
      for (int x = 0; x < 37; ++x) ASSERT_EQ(row[size_t(x)], layer.view().At(x, y)) << x << "," << y;
    }
  }
}

TEST(ScaledLayer, TwiceAsLargeInterpolatesBetweenTheFourPixels) {
  // Black, red / blue, magenta at (10, 10), twice as large about their centre: pixel centres
  // fall a quarter of a source pixel apart, and outside the middle the edge pixels repeat.
  const PixelBuffer layer = test::FourColours();
  PixelBuffer target(14, 14, 0xFF808080u);
  {
    Canvas canvas(target.view());
    canvas.CompositeLayer(layer.view(), {10, 10, 12, 12}, 1, 2, {11, 11});
  }
  const auto at = [&](int x, int y) { return target.view().At(x, y); };
  EXPECT_EQ(at(9, 9), 0xFF000000u);
  EXPECT_EQ(at(10, 9), 0xFF3F0000u);  // a quarter of the way to red, truncated
  EXPECT_EQ(at(11, 9), 0xFFBF0000u);
  EXPECT_EQ(at(12, 9), 0xFFFF0000u);
  EXPECT_EQ(at(9, 10), 0xFF00003Fu);
  // A quarter across and down: 9/16 black, 3/16 red, 3/16 blue, 1/16 magenta.
  EXPECT_EQ(at(10, 10), 0xFF3F003Fu);
  EXPECT_EQ(at(12, 12), 0xFFFF00FFu);
  EXPECT_EQ(at(8, 9), 0xFF808080u) << "nothing outside where it lands";
  EXPECT_EQ(at(13, 12), 0xFF808080u);
}

TEST(ScaledLayer, EdgesOffWholePixelsArePartlyCoveredAndOpacityApplies) {
  // An opaque 4x4 block halved about (1, 1) lands on (0.5, 0.5)-(2.5, 2.5).
  PixelBuffer layer(4, 4, 0xFFFF0000u);
  struct Case {
    float opacity;
    int x, y;
    uint32_t expected;
  };
  const Case cases[] = {
      {1, 0, 0, 0x40400000u},    // a quarter covered
      {1, 1, 0, 0x80800000u},    // half
      {1, 1, 1, 0xFFFF0000u},    // all
      {1, 3, 1, 0},              // beyond it
      {0.5f, 1, 1, 0x80800000u},
      {0.5f, 1, 0, 0x40400000u},
  };
  for (const Case& c : cases) {
    PixelBuffer target(5, 5, 0);
    {
      Canvas canvas(target.view());
      canvas.CompositeLayer(layer.view(), {0, 0, 4, 4}, c.opacity, 0.5f, {1, 1});
    }
    EXPECT_EQ(target.view().At(c.x, c.y), c.expected) << c.opacity << " at " << c.x << "," << c.y;
  }
}

// Through the rasteriser: a group scaled at full opacity still goes through a layer, and
// the centre is logical, in the translation.
TEST(ScaledLayer, AGroupAtFullOpacityIsScaledAboutItsCentre) {
  DisplayList list;
  list.PushTranslation(1, 1);
  list.PushScaledGroup(1, 0.5f, {2, 2});
  list.FillRect({0, 0, 4, 4}, Color{0xFFFF0000u});
  list.PopOpacity();
  list.PopTranslation();
  for (float scale : {1.0f, 2.0f}) {
    const PixelBuffer out = test::Render(list, int(6 * scale), int(6 * scale), scale);
    // Lands on (2, 2)-(4, 4) logical.
    EXPECT_EQ(out.view().At(int(1.5f * scale), int(1.5f * scale)), 0u) << scale;
    EXPECT_EQ(out.view().At(int(2 * scale), int(2 * scale)), 0xFFFF0000u) << scale;
    EXPECT_EQ(out.view().At(int(4 * scale), int(3 * scale)), 0u) << scale;
  }
}

}  // namespace
}  // namespace kv
