#include "portable/image/crc32.h"

#include <string_view>

#include <gtest/gtest.h>

namespace kv::image {
namespace {

uint32_t CrcOf(std::string_view text) {
  return Crc32({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

TEST(Crc32Test, MatchesTheStandardCheckValues) {
  EXPECT_EQ(CrcOf(""), 0x00000000u);
  EXPECT_EQ(CrcOf("123456789"), 0xCBF43926u);
  EXPECT_EQ(CrcOf("IEND"), 0xAE426082u);  // every PNG ends with these four bytes
}

}  // namespace
}  // namespace kv::image
