// Broken input of every kind gives an error value (never a crash, never a wrong picture
// passed off as good).
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "portable/image/crc32.h"
#include "portable/image/image_decoder.h"
#include "fixture_files.h"

namespace kv::image {
namespace {

using ::testing::HasSubstr;
using testing::ReadFixture;

const char* const kFixtures[] = {"colours-3x2.png", "colours-3x2-lossless.webp", "orange-8x8-lossy.webp"};

void PutBigEndian32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The PNG fixture with its IHDR size replaced and the chunk's CRC made right again, so only
// the size check stands between the header and the allocation.
std::vector<uint8_t> PngDeclaring(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = ReadFixture("colours-3x2.png");
  // Signature (8), IHDR length (4), "IHDR" at 12, width at 16, height at 20, CRC at 29.
  PutBigEndian32(png, 16, width);
  PutBigEndian32(png, 20, height);
  PutBigEndian32(png, 29, Crc32(std::span(png).subspan(12, 17)));
  return png;
}

TEST(ImageRejectsTest, EveryTruncationIsAnError) {
  for (const char* name : kFixtures) {
    const std::vector<uint8_t> bytes = ReadFixture(name);
    ASSERT_FALSE(bytes.empty());
    for (size_t length = 0; length < bytes.size(); ++length) {
      auto picture = Decode(std::span(bytes).first(length));
      EXPECT_FALSE(picture.ok()) << name << " cut to " << length << " bytes decoded";
      if (!picture.ok()) {
        EXPECT_FALSE(picture.error().message.empty());
      }
    }
  }
}

TEST(ImageRejectsTest, AnyFlippedByteOfAPngIsAnError) {
  const std::vector<uint8_t> png = ReadFixture("colours-3x2.png");
  for (size_t at = 0; at < png.size(); ++at) {
    for (uint8_t mask : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
      std::vector<uint8_t> broken = png;
      broken[at] ^= mask;
      EXPECT_FALSE(Decode(broken).ok()) << "byte " << at << " ^ " << int(mask) << " went unnoticed";
    }
  }
}

// WebP has no checksum over the image data, so a flipped byte may still decode; it must
// then give a picture of the declared size, and otherwise an error.
TEST(ImageRejectsTest, FlippedBytesOfAWebpNeverCrash) {
  for (const char* name : {"colours-3x2-lossless.webp", "orange-8x8-lossy.webp"}) {
    const std::vector<uint8_t> webp = ReadFixture(name);
    int errors = 0;
    for (size_t at = 0; at < webp.size(); ++at) {
      for (uint8_t mask : {uint8_t{0x01}, uint8_t{0x10}, uint8_t{0xFF}}) {
        std::vector<uint8_t> broken = webp;
        broken[at] ^= mask;
        auto picture = Decode(broken);
        if (!picture.ok()) {
          ++errors;
          continue;
        }
        EXPECT_GT((*picture)->width(), 0) << name << " byte " << at;
        EXPECT_GT((*picture)->height(), 0) << name << " byte " << at;
      }
    }
    EXPECT_GT(errors, 0) << name;  // the container at least is checked
  }
}

TEST(ImageRejectsTest, DeclaredSizesOutsideTheLimitsAreRefusedBeforeDecoding) {
  struct Case {
    uint32_t width, height;
    const char* message;
  };
  const Case cases[] = {
      {0, 2, "empty size"},
      {3, 0, "empty size"},
      {16385, 1, "too large"},
      {1, 16385, "too large"},
      {8192, 8193, "too large"},  // both sides allowed, but 256 MB + 32 KB of pixels
      {0x7FFFFFFF, 0x7FFFFFFF, "too large"},
  };
  for (const Case& c : cases) {
    auto picture = Decode(PngDeclaring(c.width, c.height));
    ASSERT_FALSE(picture.ok()) << c.width << "x" << c.height;
    EXPECT_THAT(picture.error().message, HasSubstr(c.message)) << c.width << "x" << c.height;
  }
}

TEST(ImageRejectsTest, AHeaderDeclaringMorePixelsThanTheDataHoldsIsAnError) {
  // Longer rows or more of them than the 3x2 worth of compressed data. (Fewer is tolerated
  // by the pixel decoder, as by most: the surplus is ignored.)
  EXPECT_FALSE(Decode(PngDeclaring(4, 2)).ok());
  EXPECT_FALSE(Decode(PngDeclaring(3, 3)).ok());
}

TEST(ImageRejectsTest, AWebpDeclaringTooManyPixelsIsRefused) {
  std::vector<uint8_t> webp = ReadFixture("colours-3x2-lossless.webp");
  // Lossless header after "RIFF" size "WEBP" "VP8L" size: 0x2F, then 14 bits width - 1,
  // 14 bits height - 1, alpha bit, 3 version bits, little-endian. 16384 x 16384 is 1 GB.
  ASSERT_EQ(webp[20], 0x2F);
  uint32_t bits = webp[21] | (webp[22] << 8) | (webp[23] << 16) | (uint32_t{webp[24]} << 24);
  bits = (bits & 0xF0000000u) | 0x3FFFu | (0x3FFFu << 14);
  for (int i = 0; i < 4; ++i) webp[21 + i] = static_cast<uint8_t>(bits >> (8 * i));
  auto picture = Decode(webp);
  ASSERT_FALSE(picture.ok());
  EXPECT_THAT(picture.error().message, HasSubstr("too large"));
}

TEST(ImageRejectsTest, UnknownAndEmptyInputNameTheProblem) {
  const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
  auto unknown = Decode(gif);
  ASSERT_FALSE(unknown.ok());
  EXPECT_THAT(unknown.error().message, HasSubstr("unknown format"));
  auto empty = Decode({});
  ASSERT_FALSE(empty.ok());
  EXPECT_THAT(empty.error().message, HasSubstr("empty"));
}

}  // namespace
}  // namespace kv::image
