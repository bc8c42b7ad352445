#include "portable/text/utf8_decode.h"

#include <gtest/gtest.h>

namespace kv::text {
namespace {

TEST(Utf8Decode, WellFormedTextDecodesWithOffsets) {
  std::vector<uint32_t> offsets;
  EXPECT_EQ(DecodeUtf8("aЖ€\xF0\x9F\x87\xB7", &offsets), U"aЖ€\U0001F1F7");
  EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 1, 3, 6, 10}));
  EXPECT_EQ(DecodeUtf8(std::string_view("a\0b", 3)), std::u32string(U"a\0b", 3));
}

TEST(Utf8Decode, EachMaximalIllFormedSubpartBecomesOneReplacement) {
  const char32_t R = kReplacementCharacter;
  const struct {
    std::string_view bytes;
    std::u32string expected;
  } cases[] = {
      {"\x80", {R}},                                 // lone continuation
      {"\xC0\xAF", {R, R}},                          // overlong lead, then continuation
      {"\xE0\x80\xAF", {R, R, R}},                   // overlong three-byte form
      {"\xED\xA0\x80", {R, R, R}},                   // surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},            // above U+10FFFF
      {"\xF5\x80", {R, R}},                          // no such lead byte
      {"\xE2\x82", {R}},                             // truncated at the end
      {"\xE2\x82z", {R, U'z'}},                      // truncated before ASCII
      {"\xF0\x9F\x87", {R}},                         // truncated four-byte form
      {"\xD0\xD0\x96", {R, U'Ж'}},                   // a new lead byte ends the bad one
      {"\xFF\xFE", {R, R}},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> offsets;
    EXPECT_EQ(DecodeUtf8(c.bytes, &offsets), c.expected) << testing::PrintToString(c.bytes);
    EXPECT_EQ(offsets.back(), c.bytes.size());
  }
}

}  // namespace
}  // namespace kv::text
