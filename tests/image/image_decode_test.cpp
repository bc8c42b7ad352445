// Real files decode to the expected premultiplied pixels (fixtures/make-fixtures.sh shows
// the straight colours they were written with).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "portable/image/image_decoder.h"
#include "fixture_files.h"

namespace kv::image {
namespace {

using testing::ReadFixture;

// Straight (R,G,B,A): red, green, blue opaque; white a=128; (200,100,50) a=64; (10,20,30) a=0.
constexpr uint32_t kColours3x2[6] = {
    0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
    0x80808080u,  // 255 * 128 / 255
    0x4032190Du,  // 200*64/255 = 50.2 -> 50, 25.1 -> 25, 12.5 -> 13
    0x00000000u,  // fully transparent: colour dropped
};

Picture DecodeFixture(const std::string& name) {
  auto picture = Decode(ReadFixture(name));
  EXPECT_TRUE(picture.ok()) << name << ": " << (picture ? "" : picture.error().message);
  return picture ? *picture : nullptr;
}

class ExactColoursTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ExactColoursTest, DecodesToPremultipliedPixels) {
  Picture picture = DecodeFixture(GetParam());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 3);
  ASSERT_EQ(picture->height(), 2);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(picture->view().At(i % 3, i / 3), kColours3x2[i]) << "pixel " << i << std::hex;
  }
}

INSTANTIATE_TEST_SUITE_P(LosslessFormats, ExactColoursTest,
                         ::testing::Values("colours-3x2.png", "colours-3x2-lossless.webp"));

// The lossless header's alpha bit is only a hint; the decoded alpha is what counts, so a
// file whose hint says "opaque" must still come out premultiplied.
TEST(ImageDecodeTest, LosslessWebpIgnoresAWrongAlphaHint) {
  std::vector<uint8_t> webp = ReadFixture("colours-3x2-lossless.webp");
  // "VP8L" chunk data at 20: 0x2F, then 14 + 14 bits of size; the alpha hint is bit 4 of byte 24.
  ASSERT_EQ(webp[20], 0x2F);
  ASSERT_TRUE(webp[24] & 0x10);
  webp[24] &= ~0x10;
  auto picture = Decode(webp);
  ASSERT_TRUE(picture.ok()) << picture.error().message;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ((*picture)->view().At(i % 3, i / 3), kColours3x2[i]) << "pixel " << i;
  }
}

// At its own size and shrunk to half while decoding.
TEST(ImageDecodeTest, LossyWebpKeepsItsAlphaAndApproximateColour) {
  for (const int side : {8, 4}) {
    auto decoded = Decode(ReadFixture("orange-8x8-lossy.webp"), DecodeBound{side, side});
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    const Picture picture = decoded->picture;
    ASSERT_EQ(picture->width(), side);
    ASSERT_EQ(picture->height(), side);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const uint32_t p = picture->view().At(x, y);
        const uint32_t a = p >> 24;
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y << " = " << std::hex << p);
        ASSERT_EQ(a, y < side / 2 ? 255u : 128u);  // alpha was coded losslessly
        // (200,100,50) through lossy coding, then times a / 255 for the lower half.
        const int scale = static_cast<int>(a);
        EXPECT_LE(std::abs(r - 200 * scale / 255), 3);
        EXPECT_LE(std::abs(g - 100 * scale / 255), 3);
        EXPECT_LE(std::abs(b - 50 * scale / 255), 3);
        EXPECT_LE(static_cast<uint32_t>(std::max({r, g, b})), a);  // valid premultiplied
      }
    }
  }
}

// 8 x 4, straight: columns 0-4 opaque white, 5-7 transparent with red hidden under it.
// Halved, the third pixel of a row covers one white and one transparent column.
constexpr uint32_t kEdgeHalved[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0x80808080u, 0x00000000u};

class BoundedDecodeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BoundedDecodeTest, ShrinksToTheBoundAveragingPremultipliedColour) {
  const std::vector<uint8_t> bytes = ReadFixture(GetParam());
  auto decoded = Decode(bytes, DecodeBound{4, 2});
  ASSERT_TRUE(decoded.ok()) << decoded.error().message;
  EXPECT_EQ(decoded->native, (PictureSize{8, 4}));
  ASSERT_EQ(decoded->picture->width(), 4);
  ASSERT_EQ(decoded->picture->height(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const uint32_t got = decoded->picture->view().At(x, y), want = kEdgeHalved[x];
      for (int shift = 0; shift < 32; shift += 8) {
        EXPECT_LE(std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)), 1)
            << "pixel " << x << "," << y << " = " << std::hex << got;
      }
    }
  }
  // A bound at or beyond the native size, on the tighter axis, or none: the native pixels.
  for (const DecodeBound bound : {DecodeBound{8, 4}, DecodeBound{2, 4}, DecodeBound{100, 1}, DecodeBound{}}) {
    auto native = Decode(bytes, bound);
    ASSERT_TRUE(native.ok());
    EXPECT_EQ(native->picture->width(), 8) << bound.width << "x" << bound.height;
    EXPECT_EQ(native->picture->height(), 4) << bound.width << "x" << bound.height;
  }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, BoundedDecodeTest,
                         ::testing::Values("edge-8x4.png", "edge-8x4-lossless.webp"));

}  // namespace
}  // namespace kv::image
