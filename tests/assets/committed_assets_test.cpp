// The pictures the app ships are generated once and committed; these tests read the committed
// files and check what the app and the executable rely on.
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <stb/stb_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes read_file(const std::string& relative) {
  std::ifstream in(std::string(KV_SOURCE_ROOT) + "/" + relative, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned u16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t u32(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool is_png(const std::uint8_t* p, std::size_t size) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= 8 && std::equal(sig, sig + 8, p);
}

// Rec. 709 luma of 8-bit sRGB values, 0..1.
double luma(const std::uint8_t* rgb) {
  return (0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]) / 255.0;
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA
};

Decoded decode_png(const std::uint8_t* data, std::size_t size) {
  Decoded d;
  int channels = 0;
  stbi_uc* p = stbi_load_from_memory(data, static_cast<int>(size), &d.width, &d.height, &channels, 4);
  if (p) {
    d.pixels.assign(p, p + static_cast<std::size_t>(d.width) * d.height * 4);
    stbi_image_free(p);
  }
  return d;
}

TEST(CommittedIcon, IsA256SquarePngWithAlphaAndTheBrandRed) {
  const Bytes png = read_file("assets/images/kestrov-icon.png");
  ASSERT_TRUE(is_png(png.data(), png.size()));
  EXPECT_EQ(png[25], 6) << "colour type must be RGBA";
  const Decoded icon = decode_png(png.data(), png.size());
  ASSERT_EQ(icon.width, 256);
  ASSERT_EQ(icon.height, 256);
  auto px = [&](int x, int y) { return &icon.pixels[(static_cast<std::size_t>(y) * 256 + x) * 4]; };
  EXPECT_EQ(px(0, 0)[3], 0) << "the rounded tile leaves the corners transparent";
  EXPECT_EQ(px(255, 255)[3], 0);
  // The tile's left middle is plain brand red 0xD92328, give or take its soft shading.
  const std::uint8_t* red = px(30, 140);
  EXPECT_EQ(red[3], 255);
  EXPECT_NEAR(red[0], 0xD9, 16);
  EXPECT_NEAR(red[1], 0x23, 16);
  EXPECT_NEAR(red[2], 0x28, 16);
}

TEST(CommittedTrainPicture, IsAModestLossyWebPWiderThanTheHeroSlot) {
  const Bytes webp = read_file("assets/images/kestrov-train.webp");
  ASSERT_FALSE(webp.empty());
  EXPECT_LT(webp.size(), 250u * 1024u);
  int w = 0, h = 0;
  ASSERT_TRUE(WebPGetInfo(webp.data(), webp.size(), &w, &h));
  // The 1000-wide column at 200 % display scale, and no larger: it is kept decoded.
  EXPECT_EQ(w, 2000);
  EXPECT_EQ(h, 750);
  WebPBitstreamFeatures features;
  ASSERT_EQ(WebPGetFeatures(webp.data(), webp.size(), &features), VP8_STATUS_OK);
  EXPECT_EQ(features.format, 1) << "lossy";
  EXPECT_FALSE(features.has_alpha);
}

// The app covers a 1000:300 slot with the picture and sets a white headline over the lower
// left. Where it sits on the source, for the widest slot: the picture scales to the slot's
// width and the middle 80 % of its height shows; the headline takes the lower third of that
// and about the left third of the width.
TEST(CommittedTrainPicture, LowerLeftIsDarkForTheHeadlineButThePictureIsNot) {
  const Bytes webp = read_file("assets/images/kestrov-train.webp");
  int w = 0, h = 0;
  std::uint8_t* rgb = WebPDecodeRGB(webp.data(), webp.size(), &w, &h);
  ASSERT_NE(rgb, nullptr);
  const int visible_top = h / 10, visible_bottom = h - h / 10;
  const int text_top = visible_bottom - (visible_bottom - visible_top) * 32 / 100;
  double sum = 0;
  int count = 0;
  for (int y = text_top; y < visible_bottom; ++y)
    for (int x = 0; x < w * 36 / 100; ++x, ++count) sum += luma(&rgb[(static_cast<std::size_t>(y) * w + x) * 3]);
  const double text_area_mean = sum / count;

  double brightest = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) brightest = std::max(brightest, luma(&rgb[(static_cast<std::size_t>(y) * w + x) * 3]));
  WebPFree(rgb);

  EXPECT_LT(text_area_mean, 0.10) << "white text needs a dark ground";
  EXPECT_GT(brightest, 0.9) << "lit windows and the headlight";
}

TEST(CommittedIconFile, HoldsSevenSizesSmallOnesAsBitmapsTheLargestAsPng) {
  const Bytes ico = read_file("host/resources/kestrov.ico");
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(u16(ico, 0), 0u);
  EXPECT_EQ(u16(ico, 2), 1u) << "type icon";
  ASSERT_EQ(u16(ico, 4), 7u);
  ASSERT_GE(ico.size(), 6u + 7u * 16u);

  const int expected[] = {16, 20, 24, 32, 40, 48, 256};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const std::size_t e = 6 + 16 * static_cast<std::size_t>(i);
    const int side = expected[i];
    EXPECT_EQ(ico[e] == 0 ? 256 : ico[e], side);
    EXPECT_EQ(ico[e + 1] == 0 ? 256 : ico[e + 1], side);
    EXPECT_EQ(u16(ico, e + 6), 32u);
    const std::uint32_t size = u32(ico, e + 8), offset = u32(ico, e + 12);
    ASSERT_LE(static_cast<std::size_t>(offset) + size, ico.size());
    const std::uint8_t* data = ico.data() + offset;
    if (side == 256) {
      ASSERT_TRUE(is_png(data, size));
      const Decoded d = decode_png(data, size);
      EXPECT_EQ(d.width, 256);
      EXPECT_EQ(d.height, 256);
      continue;
    }
    // A bitmap: header, colour rows, and an AND mask with rows padded to 32 bits.
    const Bytes header(data, data + 40);
    EXPECT_EQ(u32(header, 0), 40u);
    EXPECT_EQ(u32(header, 4), static_cast<std::uint32_t>(side));
    EXPECT_EQ(u32(header, 8), static_cast<std::uint32_t>(2 * side));
    EXPECT_EQ(u16(header, 14), 32u);
    const std::size_t mask_row = ((side + 31) / 32) * 4;
    EXPECT_EQ(size, 40 + static_cast<std::size_t>(side) * side * 4 + mask_row * side);
    // Bottom-up rows: the first stored pixel is the bottom-left corner, (mostly) outside the
    // tile's rounding; the middle of the left edge is opaque tile.
    EXPECT_LT(data[40 + 3], 64);
    const std::size_t mid = 40 + (static_cast<std::size_t>(side / 2) * side + 1) * 4;
    EXPECT_EQ(data[mid + 3], 255);
  }
}

}  // namespace
