/*
 * Renders display lists into memory and encodes pixel views as PNG, then decodes the PNGs with
 * stb_image so that the encoder isn't checked against itself. Calls return a value or an error, so
 * ok() comes before any use of the value. Buffers hold premultiplied ARGB words while decoded
 * pixels are straight RGBA bytes, which is why expected numbers differ between the two.
 */
#include "portable/raster/png_file.h"
#include "portable/raster/render_to_buffer.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "tests/raster/raster_test_util.h"

namespace kv {
namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

Decoded DecodePng(const std::vector<uint8_t>& png) {
  Decoded d;
  int channels = 0;
  stbi_uc* p = stbi_load_from_memory(png.data(), int(png.size()), &d.width, &d.height, &channels, 4);
  // If decoding fails, `rgba` stays empty.
  if (p) {
    d.rgba.assign(p, p + size_t(d.width) * d.height * 4);
    stbi_image_free(p);
  }
  return d;
}

TEST(Headless, RendersAtPhysicalSizeOverTheBackground) {
  DisplayList list;
  list.FillRect({1, 1, 2, 2}, Color{0xFFFF0000u});
  auto buffer = RenderToBuffer(list, {4, 4}, 1.5f, Color{0xFF111719u});
  ASSERT_TRUE(buffer.ok());
  EXPECT_EQ(buffer->width(), 6);
  EXPECT_EQ(buffer->height(), 6);
  EXPECT_EQ(buffer->view().At(0, 0), 0xFF111719u);
  EXPECT_EQ(buffer->view().At(2, 2), 0xFFFF0000u);  // 1.5 .. 4.5 covers pixels 2 and 3 fully
}

TEST(Headless, SizesTruncateLikeWindowSizes) {
  DisplayList list;
  // 1050 x 1.25 is 1312.5 and becomes 1312. A scale of 0 is valid and gives an empty buffer, not
  // an error.
  struct Case {
    Size size;
    float scale;
    int width, height;
  } cases[] = {{{1050, 820}, 1.25f, 1312, 1025}, {{1050, 820}, 1.1f, 1155, 902}, {{3, 3}, 0, 0, 0}};
  for (const Case& c : cases) {
    auto buffer = RenderToBuffer(list, c.size, c.scale, Color{0xFF000000u});
    ASSERT_TRUE(buffer.ok());
    EXPECT_EQ(buffer->width(), c.width);
    EXPECT_EQ(buffer->height(), c.height);
  }
}

TEST(Headless, RefusesImpossibleRequests) {
  DisplayList list;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The last case has ordinary sides, but together they make 256 million pixels, about 1 GB at
  // four bytes each.
  struct Case {
    Size size;
    float scale;
  } cases[] = {{{10, 10}, nan}, {{10, 10}, -1}, {{10, 10}, inf}, {{nan, 10}, 1},
               {{-5, 10}, 1},   {{1e9f, 10}, 1}, {{16000, 16000}, 1}};
  for (const Case& c : cases) {
    auto buffer = RenderToBuffer(list, c.size, c.scale, Color{0xFF000000u});
    EXPECT_FALSE(buffer.ok()) << c.size.width << " x " << c.size.height << " @ " << c.scale;
    // EXPECT_FALSE doesn't end the test, so the error is read only if there is one.
    if (!buffer.ok()) {
      EXPECT_FALSE(buffer.error().message.empty());
    }
  }
}

TEST(Headless, PngRoundTripUnpremultiplies) {
  PixelBuffer buffer(3, 2, 0);
  buffer.view().At(0, 0) = 0xFFFF0000u;
  // Red 128 * 255 / 128 is 255, and green 64 * 255 / 128 is 127.5, rounded to 128.
  buffer.view().At(1, 0) = 0x80804000u;  // straight 0x80FF8000
  buffer.view().At(2, 1) = 0x40404040u;  // straight white at 25 %
  auto png = EncodePng(std::as_const(buffer).view());
  ASSERT_TRUE(png.ok());
  Decoded d = DecodePng(*png);
  ASSERT_EQ(d.width, 3);
  ASSERT_EQ(d.height, 2);
  auto rgba = [&](int x, int y) {
    const uint8_t* p = &d.rgba[size_t(y * 3 + x) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(rgba(0, 0), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(rgba(1, 0), (std::vector<int>{255, 128, 0, 128}));
  EXPECT_EQ(rgba(2, 1), (std::vector<int>{255, 255, 255, 64}));
  // Alpha 0 leaves nothing to divide by; the pixel must come out as all zeros.
  EXPECT_EQ(rgba(0, 1), (std::vector<int>{0, 0, 0, 0}));
}

TEST(Headless, PngOfAStridedViewUsesOnlyItsPixels) {
  PixelBuffer buffer(4, 2, 0xFF0000FFu);
  // Two columns of a buffer four wide: the second row starts at word 4, so (1, 1) is word 5. An
  // encoder that ignored the stride would take word 3, which is blue.
  PixelView left{buffer.data(), 2, 2, 4};
  left.At(1, 1) = 0xFF00FF00u;
  auto png = EncodePng(left);
  ASSERT_TRUE(png.ok());
  Decoded d = DecodePng(*png);
  ASSERT_EQ(d.width, 2);
  EXPECT_EQ(d.rgba[(1 * 2 + 1) * 4 + 1], 255);  // the green pixel, not the stride's neighbour
}

TEST(Headless, WritesPngFileAndReportsFailures) {
  PixelBuffer buffer(2, 2, 0xFF00FF00u);
  auto path = std::filesystem::temp_directory_path() / "kv-raster-headless-test.png";
  ASSERT_TRUE(WritePng(std::as_const(buffer).view(), path).ok());
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Windows refuses to delete a file that is still open, so close it first.
  file.close();
  std::filesystem::remove(path);
  EXPECT_EQ(DecodePng(bytes).width, 2);

  EXPECT_FALSE(EncodePng(ConstPixelView{}).ok());
  // `path` was removed above, so the directory under it can't exist and opening the file must
  // fail.
  EXPECT_FALSE(WritePng(std::as_const(buffer).view(), path / "no-such-dir" / "x.png").ok());
}

}  // namespace
}  // namespace kv
