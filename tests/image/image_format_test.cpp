#include "portable/image/image_format.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kv::image {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(ImageFormatTest, ToldFromTheSignatureOnly) {
  struct Case {
    std::string bytes;
    ImageFormat format;
  };
  const Case cases[] = {
      {std::string("\x89PNG\r\n\x1a\n", 8), ImageFormat::kPng},
      {std::string("\x89PNG\r\n\x1a\nrest", 12), ImageFormat::kPng},
      {std::string("\x89PNG\r\n\x1a", 7), ImageFormat::kUnknown},   // one byte short
      {std::string("\x89PNG\n\r\x1a\n", 8), ImageFormat::kUnknown},  // line ends swapped by a text transfer
      {"RIFF\x10\0\0\0WEBPVP8L", ImageFormat::kUnknown},  // a C string stops at the NUL: too short
      {std::string("RIFF\x10\0\0\0WEBPVP8L", 16), ImageFormat::kWebp},
      {std::string("RIFF\x10\0\0\0WAVEfmt ", 16), ImageFormat::kUnknown},  // another RIFF kind
      {"GIF89a", ImageFormat::kUnknown},
      {"", ImageFormat::kUnknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SniffImageFormat(Bytes(c.bytes)), c.format) << "bytes: " << c.bytes;
  }
}

}  // namespace
}  // namespace kv::image
