#include "portable/raster/coverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kv {
namespace {

std::vector<int> Row(const RoundedShape& s, int y, int x0, int x1) {
  std::vector<uint8_t> out(size_t(x1 - x0));
  CoverRow(s, y, x0, x1, out.data());
  return {out.begin(), out.end()};
}

// Exact-enough area of the shape inside pixel (x, y) by 64 x 64 point sampling.
float SampledArea(const RoundedShape& s, int x, int y) {
  int inside = 0;
  for (int j = 0; j < 64; ++j) {
    for (int i = 0; i < 64; ++i) {
      float px = x + (i + 0.5f) / 64, py = y + (j + 0.5f) / 64;
      if (px < s.left || px > s.right || py < s.top || py > s.bottom) continue;
      float r = s.radii.topLeft;  // the tests use one radius
      float cx = std::clamp(px, s.left + r, s.right - r), cy = std::clamp(py, s.top + r, s.bottom - r);
      if (std::hypot(px - cx, py - cy) <= r) ++inside;
    }
  }
  return inside / 4096.0f;
}

TEST(Coverage, HalfPixelOffsetEdgesAreHalfCovered) {
  RoundedShape s = MakeRoundedShape({0.5f, 0.5f, 2, 2}, {});
  EXPECT_EQ(Row(s, 0, 0, 4), (std::vector<int>{64, 128, 64, 0}));  // corners: 0.5 x 0.5
  EXPECT_EQ(Row(s, 1, 0, 4), (std::vector<int>{128, 255, 128, 0}));
  EXPECT_EQ(Row(s, 3, 0, 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST(Coverage, FullRunIsExactlyTheFullyCoveredPixels) {
  RoundedShape s = MakeRoundedShape({0.5f, 0, 10, 12}, CornerRadii::All(3));
  for (int y = 0; y < 12; ++y) {
    std::vector<uint8_t> out(12);
    PixelRun full = CoverRow(s, y, 0, 12, out.data());
    for (int x = 0; x < 12; ++x) {
      if (x >= full.begin && x < full.end) {
        EXPECT_EQ(out[size_t(x)], 255) << x << "," << y;
      }
    }
    if (y >= 3 && y < 9) {  // the straight part of the sides
      EXPECT_EQ(full.begin, 1) << y;
      EXPECT_EQ(full.end, 10) << y;
    }
  }
}

TEST(Coverage, RoundedCornerMatchesTheExactAreaWithinTolerance) {
  for (float r : {2.0f, 5.5f, 12.0f, 20.0f}) {
    RoundedShape s = MakeRoundedShape({0.25f, 0.5f, 48, 48}, CornerRadii::All(r));
    for (int y = 0; y < int(r) + 2; ++y) {
      auto row = Row(s, y, 0, int(r) + 2);
      for (int x = 0; x < int(r) + 2; ++x) {
        EXPECT_NEAR(row[size_t(x)] / 255.0f, SampledArea(s, x, y), 0.07f) << "r=" << r << " at " << x << "," << y;
      }
    }
  }
}

TEST(Coverage, KnownPointsOfARadiusTenCorner) {
  RoundedShape s = MakeRoundedShape({0, 0, 40, 40}, CornerRadii::All(10));
  EXPECT_EQ(Row(s, 0, 0, 1)[0], 0);     // the corner pixel is outside the arc
  EXPECT_EQ(Row(s, 5, 5, 6)[0], 255);   // well inside
  EXPECT_EQ(Row(s, 10, 0, 1)[0], 255);  // where the arc meets the straight side
  // On the 45-degree line the arc crosses at 10 - 10 / sqrt(2) = 2.93 from each side: pixel
  // (2, 2) only has its far corner inside, (3, 3) is inside.
  EXPECT_LT(Row(s, 2, 2, 3)[0], 10);
  EXPECT_EQ(Row(s, 3, 3, 4)[0], 255);
  // Pixel (1, 5): its centre lies 10 - hypot(8.5, 4.5) = 0.38 inside the arc.
  EXPECT_NEAR(Row(s, 5, 1, 2)[0], 0.88 * 255, 4);
}

TEST(Coverage, AdjacentShapesSumToFullCoverage) {
  RoundedShape a = MakeRoundedShape({0, 0, 3.3f, 4}, {});
  RoundedShape b = MakeRoundedShape({3.3f, 0, 3.7f, 4}, {});
  auto ra = Row(a, 1, 0, 8), rb = Row(b, 1, 0, 8);
  for (int x = 0; x < 7; ++x) EXPECT_NEAR(ra[size_t(x)] + rb[size_t(x)], 255, 1) << x;
}

TEST(Coverage, RadiiShrinkTogetherWhenTheyDoNotFit) {
  RoundedShape s = MakeRoundedShape({0, 0, 20, 100}, {10, 30, 5, -4});
  EXPECT_FLOAT_EQ(s.radii.topLeft, 5);  // 10 + 30 on a side of 20: factor 0.5
  EXPECT_FLOAT_EQ(s.radii.topRight, 15);
  EXPECT_FLOAT_EQ(s.radii.bottomRight, 2.5f);
  EXPECT_FLOAT_EQ(s.radii.bottomLeft, 0);  // negative radius is none
  EXPECT_TRUE(MakeRoundedShape({0, 0, -3, 4}, {}).Empty());
  EXPECT_TRUE(PixelBounds(MakeRoundedShape({0, 0, 0, 4}, {})).Empty());
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Inside a corner only a band around the arc is measured pixel by pixel; the spans either
// side must give what the distance would have given everywhere, for large radii (a ripple's
// circle) and small, on whole and fractional positions.
TEST(Coverage, CornerSpansGiveWhatTheDistanceGives) {
  auto reference = [](const RoundedShape& s, int x, int y) {
    const float fy = float(y), yc = fy + 0.5f, fx = float(x), xc = fx + 0.5f;
    auto overlap = [](float a0, float a1, float b0, float b1) {
      float v = std::min(a1, b1) - std::max(a0, b0);
      return v > 0 ? (v < 1 ? v : 1) : 0;
    };
    const float vy = overlap(fy, fy + 1, s.top, s.bottom);
    float c = overlap(fx, fx + 1, s.left, s.right) * vy;
    const float rl = yc < s.top + s.radii.topLeft ? s.radii.topLeft : yc > s.bottom - s.radii.bottomLeft ? s.radii.bottomLeft : 0;
    const float cyl = yc < s.top + s.radii.topLeft ? s.top + rl : s.bottom - rl;
    const float rr = yc < s.top + s.radii.topRight ? s.radii.topRight : yc > s.bottom - s.radii.bottomRight ? s.radii.bottomRight : 0;
    const float cyr = yc < s.top + s.radii.topRight ? s.top + rr : s.bottom - rr;
    const float cxl = s.left + rl, cxr = s.right - rr;
    if (rl > 0 && xc < cxl) {
      c = std::min(c, std::clamp(rl - std::hypot(xc - cxl, yc - cyl) + 0.5f, 0.0f, 1.0f));
    } else if (rr > 0 && xc > cxr) {
      c = std::min(c, std::clamp(rr - std::hypot(xc - cxr, yc - cyr) + 0.5f, 0.0f, 1.0f));
    }
    return uint8_t(c * 255.0f + 0.5f);
  };
  struct Case {
    Rect rect;
    CornerRadii radii;
  };
  for (const Case& k : {Case{{10, 10, 600, 600}, CornerRadii::All(300)}, Case{{3.3f, 7.7f, 211.5f, 97.25f}, CornerRadii::All(48.6f)},
                        Case{{0.5f, 0.25f, 40, 40}, {20, 3, 0, 12.5f}}, Case{{-50.2f, 1, 1000, 50}, CornerRadii::All(25)}}) {
    const RoundedShape s = MakeRoundedShape(k.rect, k.radii);
    const IntRect b = PixelBounds(s);
    std::vector<uint8_t> row(size_t(b.width() + 4));
    int differing = 0;
    for (int y = b.y0 - 1; y <= b.y1; ++y) {
      CoverRow(s, y, b.x0 - 2, b.x1 + 2, row.data());
      for (int x = b.x0 - 2; x < b.x1 + 2; ++x) differing += row[size_t(x - b.x0 + 2)] != reference(s, x, y);
    }
    EXPECT_EQ(differing, 0) << k.rect.x << "," << k.rect.y << " " << k.rect.width << "x" << k.rect.height;
  }
}

}  // namespace
}  // namespace kv
