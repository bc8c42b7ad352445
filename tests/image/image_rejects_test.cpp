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
      {4001, 1, "too large"},
      {1, 4001, "too large"},
      {4000, 1001, "too large"},  // both sides allowed, but 16 MB + 16 KB of pixels
      {0x7FFFFFFF, 0x7FFFFFFF, "too large"},
  };
  // The limits hold for the file's own size, also when it would be decoded smaller.
  for (const Case& c : cases) {
    for (const DecodeBound bound : {DecodeBound{}, DecodeBound{64, 64}}) {
      auto picture = Decode(PngDeclaring(c.width, c.height), bound);
      ASSERT_FALSE(picture.ok()) << c.width << "x" << c.height;
      EXPECT_THAT(picture.error().message, HasSubstr(c.message)) << c.width << "x" << c.height;
    }
  }
}

// Deflate data, fixed codes: one zero byte, then copies of 258 bytes from one back until
// `inflated` bytes, in about 13 bits a copy: a bomb of 200 : 1.
std::vector<uint8_t> ZerosCompressed(size_t inflated) {
  std::vector<uint8_t> out = {0x78, 0x01};
  uint32_t pending = 0;
  int used = 0;
  auto bits = [&](uint32_t value, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) {
      pending |= ((value >> i) & 1u) << used;
      if (++used == 8) {
        out.push_back(static_cast<uint8_t>(pending));
        pending = 0;
        used = 0;
      }
    }
  };
  auto code = [&](uint32_t value, int count) {  // Huffman codes go most significant bit first
    for (int i = count - 1; i >= 0; --i) bits((value >> i) & 1u, 1);
  };
  bits(1, 1);              // the last block
  bits(1, 2);              // fixed codes
  code(0x30, 8);           // literal 0
  for (size_t done = 1; done + 258 <= inflated; done += 258) {
    code(0xC5, 8);         // length 258
    code(0, 5);            // distance 1
  }
  code(0, 7);              // end of block
  bits(0, 7);
  for (int i = 0; i < 4; ++i) out.push_back(0);  // Adler-32, which the decoder does not check
  return out;
}

void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  const size_t start = png.size();
  png.resize(start + 4);
  PutBigEndian32(png, start, static_cast<uint32_t>(data.size()));
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  const uint32_t crc = Crc32(std::span(png).subspan(start + 4));
  png.resize(png.size() + 4);
  PutBigEndian32(png, png.size() - 4, crc);
}

TEST(ImageRejectsTest, DataInflatingFarBeyondTheDeclaredSizeIsRefused) {
  // 16 x 16 grey needs 272 bytes; the data inflates to 32 MB.
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  AppendChunk(png, "IHDR", {0, 0, 0, 16, 0, 0, 0, 16, 8, 0, 0, 0, 0});
  AppendChunk(png, "IDAT", ZerosCompressed(size_t{32} << 20));
  AppendChunk(png, "IEND", {});
  auto picture = Decode(png);
  ASSERT_FALSE(picture.ok());
  EXPECT_THAT(picture.error().message, HasSubstr("inflates to more than"));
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
  for (const DecodeBound bound : {DecodeBound{}, DecodeBound{64, 64}}) {
    auto picture = Decode(webp, bound);
    ASSERT_FALSE(picture.ok());
    EXPECT_THAT(picture.error().message, HasSubstr("too large"));
  }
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
