/*
 * Checks premultiplied pixel arithmetic from the bottom up: the single-channel product first, then
 * whole-pixel scaling and compositing, then the span routines. Each span result is compared with a
 * loop over the pixel functions, so those must be right for the span tests to mean anything. The
 * generators start from fixed seeds, so a failure repeats with the same values.
 */
#include "portable/raster/pixel_math.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "portable/raster/blend_span.h"

namespace kv {
namespace {

TEST(PixelMath, Mul255IsRoundedProductForEveryPair) {
  for (uint32_t a = 0; a < 256; ++a) {
    for (uint32_t b = 0; b < 256; ++b) {
      // Doubling both sides keeps the half in integers: 1 * 127 gives 509 / 510 = 0 and 1 * 128
      // gives 511 / 510 = 1. No product falls exactly on a half, since 255 is odd.
      uint32_t exact = (a * b * 2 + 255) / 510;  // round(a * b / 255)
      ASSERT_EQ(Mul255(a, b), exact) << a << " * " << b;
    }
  }
}

TEST(PixelMath, ScalePixelScalesEachChannel) {
  EXPECT_EQ(ScalePixel(0xFF804020u, 255), 0xFF804020u);
  EXPECT_EQ(ScalePixel(0xFF804020u, 0), 0u);
  EXPECT_EQ(ScalePixel(0xFFFFFFFFu, 128), 0x80808080u);
  EXPECT_EQ(ScalePixel(0xFF804020u, 128), 0x80402010u);
}

TEST(PixelMath, ScalePixelMatchesMul255OnEveryChannel) {
  uint32_t p = 0x9E3779B9u;
  for (uint32_t a = 0; a < 256; ++a) {
    for (int i = 0; i < 64; ++i) {
      p = p * 1664525u + 1013904223u;
      uint32_t want = 0;
      // Channels are scaled one by one here, so a carry leaking between neighbouring channels in
      // ScalePixel would show as a difference.
      for (int shift = 0; shift < 32; shift += 8) want |= Mul255((p >> shift) & 255, a) << shift;
      ASSERT_EQ(ScalePixel(p, a), want) << std::hex << p << " * " << a;
    }
  }
}

TEST(PixelMath, SourceOverGoldenValues) {
  struct Case {
    uint32_t dst, src, want;
  } cases[] = {
      {0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u},  // opaque replaces
      {0xFF0000FFu, 0x00000000u, 0xFF0000FFu},  // transparent keeps
      {0xFF0000FFu, 0x80800000u, 0xFF80007Fu},  // half red over blue
      {0x00000000u, 0x80800000u, 0x80800000u},  // over nothing
      {0x80008000u, 0x80800000u, 0xC0804000u},  // half over half: alpha 0.75
      {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},  // no channel overflow at the top
  };
  // Half red over blue, traced: the source alpha 128 leaves 127 / 255 of the destination, so blue
  // becomes 127 (7F) and alpha 128 + 127 = 255.
  for (const Case& c : cases) EXPECT_EQ(SourceOver(c.dst, c.src), c.want) << std::hex << c.dst << " " << c.src;
}

TEST(PixelMath, SpanSourceOverMatchesThePixelFunction) {
  uint32_t seed = 7;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (uint32_t alpha : {0u, 1u, 77u, 128u, 254u, 255u}) {
    uint32_t color = Premultiply(Color{(alpha << 24) | (next() & 0xFFFFFFu)});
    // Lengths of zero, below, at and just past a group of four, so leftover pixels at the end of a
    // span are covered too.
    for (int n : {0, 1, 3, 4, 5, 17}) {
      std::vector<uint32_t> dst(size_t(n) + 1);
      for (uint32_t& p : dst) p = Premultiply(Color{next()});
      std::vector<uint32_t> want = dst;
      for (int i = 0; i < n; ++i) want[size_t(i)] = SourceOver(want[size_t(i)], color);
      SourceOverSolid(dst.data(), n, color);
      EXPECT_EQ(dst, want) << "alpha " << alpha << " n " << n;  // the extra pixel untouched too

      // A layer's row at group opacity `alpha`: any premultiplied sources, transparent too.
      std::vector<uint32_t> src(size_t(n) + 1);
      for (size_t i = 0; i < src.size(); ++i) src[i] = i % 3 == 2 ? 0u : Premultiply(Color{next()});
      // The destination now holds the result of the solid span, so the expectation has to be taken
      // afresh from it.
      want = dst;
      // Opacity is applied to the source before compositing, so its alpha shrinks with its colour
      // and more of the destination stays.
      for (int i = 0; i < n; ++i) want[size_t(i)] = SourceOver(want[size_t(i)], ScalePixel(src[size_t(i)], alpha));
      SourceOverScaled(dst.data(), src.data(), n, alpha);
      EXPECT_EQ(dst, want) << "layer at alpha " << alpha << " n " << n;
    }
  }
}

TEST(PixelMath, CurvedCoverageRowMatchesThePixelFunctions) {
  uint32_t seed = 11;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  std::array<uint8_t, 256> curve{};
  // The curve jumps from 63 at input 127 to 192 at input 128, so using raw coverage by mistake
  // changes the result. It also maps coverage 1 to 0: a nonzero input may still draw nothing.
  for (size_t i = 0; i < curve.size(); ++i) curve[i] = uint8_t(i < 128 ? i / 2 : 255 - (255 - i) / 2);
  for (uint32_t alpha : {1u, 128u, 255u}) {
    const uint32_t color = Premultiply(Color{(alpha << 24) | (next() & 0xFFFFFFu)});
    for (int n : {0, 3, 4, 9, 35}) {
      // Glyph-like rows: groups of four empty (skipped), solid (stored) and partial pixels.
      std::vector<uint8_t> coverage(static_cast<size_t>(n), 0);
      for (size_t i = 0; i < coverage.size(); ++i) {
        const uint32_t r = next() >> 24;
        // The kind changes every four pixels and repeats after sixteen, so the 35 pixel row meets
        // every kind twice and ends in three empty pixels.
        const size_t kind = i / 4 % 4;  // empty, solid, partial, partial with gaps
        coverage[i] = kind == 0 ? 0 : kind == 1 ? 255 : kind == 3 && (r & 1) ? 0 : uint8_t(r);
      }
      std::vector<uint32_t> dst(size_t(n) + 1);
      for (uint32_t& p : dst) p = Premultiply(Color{next()});
      std::vector<uint32_t> want = dst;
      for (int i = 0; i < n; ++i) {
        const uint32_t c = curve[coverage[size_t(i)]];
        if (c) want[size_t(i)] = SourceOver(want[size_t(i)], ScalePixel(color, c));
      }
      SourceOverCurvedCoverage(dst.data(), coverage.data(), curve.data(), n, color);
      EXPECT_EQ(dst, want) << "alpha " << alpha << " n " << n;  // the extra pixel untouched too
    }
  }
}

TEST(PixelMath, PremultiplyAndBack) {
  EXPECT_EQ(Premultiply(Color{0xFFD92328u}), 0xFFD92328u);
  EXPECT_EQ(Premultiply(Color{0x80FF8000u}), 0x80804000u);
  EXPECT_EQ(Premultiply(Color{0x00FFFFFFu}), 0u);
  // Green comes back as 64 * 255 / 128 = 127.5, rounded up to 128 (80).
  EXPECT_EQ(Unpremultiply(0x80804000u), Color{0x80FF8000u});
  // With alpha 0 there is nothing to divide by, and the result is transparent black.
  EXPECT_EQ(Unpremultiply(0u), Color{0u});
  // Straight colours survive the round trip within rounding for alpha >= 128.
  for (uint32_t a = 128; a < 256; a += 7) {
    for (uint32_t c = 0; c < 256; c += 5) {
      Color in = Color::FromArgb(uint8_t(a), uint8_t(c), uint8_t(255 - c), uint8_t(c / 2));
      Color out = Unpremultiply(Premultiply(in));
      EXPECT_EQ(out.a(), in.a());
      // Premultiplying is off by at most 0.5, and dividing by alpha 128 stretches that to 0.5 *
      // 255 / 128, just under 1. Smaller alphas would need a wider tolerance.
      EXPECT_NEAR(out.r(), in.r(), 1);
      EXPECT_NEAR(out.g(), in.g(), 1);
    }
  }
}

// The weight runs to 256, not 255, so that the far end is reached exactly. The middle truncates:
// 255 * 128 / 256 = 127.5 gives 7F.
TEST(PixelMath, LerpPixelEnds) {
  EXPECT_EQ(LerpPixel(0xFF000000u, 0xFFFFFFFFu, 0), 0xFF000000u);
  EXPECT_EQ(LerpPixel(0xFF000000u, 0xFFFFFFFFu, 256), 0xFFFFFFFFu);
  EXPECT_EQ(LerpPixel(0x00000000u, 0xFFFFFFFFu, 128), 0x7F7F7F7Fu);
}

}  // namespace
}  // namespace kv
