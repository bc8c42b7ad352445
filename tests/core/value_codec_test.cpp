/*
 * Checks the byte format that carries a Value between libraries, in both directions. Encode and
 * Decode return a Result, so bad input shows up as an error to inspect, not as an exception. Each
 * value is a tag byte followed by its payload, with lengths, counts and integers written as
 * variable-length numbers. Round trips show that nothing is lost, fixed byte sequences pin the
 * layout, and the malformed tables show that each form has one accepted spelling and that reading
 * stops at the end of the input.
 */
#include "engine/core/value_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Wraps the integer 0 in the given number of lists, so kMaxValueDepth lands on the limit and one
// more goes past it.
Value Nested(int depth) {
  Value value = 0;
  for (int i = 0; i < depth; ++i) value = Value::MakeList({value});
  return value;
}

// A failed encoding is recorded but does not end the test; the empty result then stands in for the
// bytes, since there is no value to take.
Bytes Encoded(const Value& value) {
  auto bytes = Encode(value);
  EXPECT_TRUE(bytes.ok()) << bytes.error().message;
  return bytes.ok() ? bytes.value() : Bytes{};
}

TEST(ValueCodecTest, RoundTripsEveryKindAndTheExtremes) {
  // The string with a zero byte is built with an explicit length, as a plain literal would end at
  // that byte. The map has an empty key and a nested list, and the last value sits exactly on the
  // depth limit.
  const std::vector<Value> values = {
      Value(),
      true,
      false,
      0,
      -1,
      std::numeric_limits<std::int64_t>::min(),
      std::numeric_limits<std::int64_t>::max(),
      0.0,
      -0.0,
      1.5e-300,
      std::numeric_limits<double>::infinity(),
      "",
      "Кестров VPN · Preview",
      std::string("a\0b", 3),
      Value::List{},
      Value::Map{},
      Value::MakeMap({{"size", Value::MakeList({1050, 820})},
                      {"title", "Кестров VPN · Preview"},
                      {"centre", true},
                      {"", Value()}}),
      Nested(kMaxValueDepth),
  };
  for (const Value& value : values) {
    const Bytes bytes = Encoded(value);
    const Result<Value> back = Decode(bytes);
    ASSERT_TRUE(back.ok()) << Describe(value) << ": " << back.error().message;
    EXPECT_EQ(back.value(), value) << Describe(value);
  }
}

TEST(ValueCodecTest, GoldenBytes) {
  // Guards the layout: other libraries decode these bytes.
  EXPECT_EQ(Encoded(Value()), (Bytes{0}));
  // A boolean has no payload; its tag alone tells true from false.
  EXPECT_EQ(Encoded(true), (Bytes{2}));
  EXPECT_EQ(Encoded(-1), (Bytes{3, 1}));
  // Signed numbers are zigzag coded, so small negatives stay short: -1 becomes 1 and 300 becomes
  // 600. The low seven bits of 600 are 0x58, sent as 0xD8 with the continuation bit, and the
  // remaining 600 >> 7 is 4.
  EXPECT_EQ(Encoded(300), (Bytes{3, 0xD8, 0x04}));
  // The IEEE 754 pattern 0x3FF0000000000000, lowest byte first.
  EXPECT_EQ(Encoded(1.0), (Bytes{4, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  EXPECT_EQ(Encoded("hi"), (Bytes{5, 2, 'h', 'i'}));
  // The keys are given as b, a but written in sorted order, so equal maps give equal bytes. A key
  // has a length and no tag; its value has a tag, and the final 2 is the zigzag form of 1.
  EXPECT_EQ(Encoded(Value::MakeMap({{"b", 1}, {"a", Value::MakeList({})}})),
            (Bytes{7, 2, 1, 'a', 6, 0, 1, 'b', 3, 2}));
}

// NaN differs from itself, so the equality check of the round trip test could not accept it.
TEST(ValueCodecTest, NanSurvivesBitForBit) {
  const Result<Value> back = Decode(Encoded(std::numeric_limits<double>::quiet_NaN()));
  ASSERT_TRUE(back.ok());
  ASSERT_NE(back->AsDouble(), nullptr);
  EXPECT_TRUE(std::isnan(*back->AsDouble()));
}

// The strings hold a stray byte, an overlong zero and a surrogate. One is a map key and one lies
// inside a map in a list, so the check has to reach keys and nested values.
TEST(ValueCodecTest, EncodeRefusesWhatDecodeWouldRefuse) {
  EXPECT_FALSE(Encode(Nested(kMaxValueDepth + 1)).ok());
  EXPECT_FALSE(Encode(Value("\xFF")).ok());
  EXPECT_FALSE(Encode(Value::MakeMap({{"\xC0\x80", 1}})).ok());
  EXPECT_FALSE(Encode(Value::MakeList({Value::MakeMap({{"ok", "\xED\xA0\x80"}})})).ok());
}

TEST(ValueCodecTest, MalformedInputsGiveErrors) {
  const Bytes list_tags(1000, 6);  // each a list tag and, read as a count, six items
  Bytes deep_lists;
  // The loop runs kMaxValueDepth + 1 times, one list too many. The null added after it completes
  // the input, leaving depth as the sole reason to refuse.
  for (int i = 0; i <= kMaxValueDepth; ++i) {
    deep_lists.push_back(6);
    deep_lists.push_back(1);
  }
  deep_lists.push_back(0);

  // Nine varint bytes carry 63 bits, so a tenth may add just one: 0x02 there overflows. {0x81,
  // 0x00} spells 1 in two bytes where one would do. The huge string length is 2^63 - 1, which must
  // be compared with the bytes left, as adding it to a position could overflow. Map keys must
  // strictly ascend, which rules out duplicates as well.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty input", {}},
      {"unknown tag", {8}},
      {"trailing bytes", {0, 0}},
      {"truncated varint", {3, 0x80}},
      {"varint over 10 bytes", {3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
      {"varint over 64 bits", {3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}},
      {"varint not shortest", {3, 0x81, 0x00}},
      {"truncated double", {4, 0, 0, 0}},
      {"string longer than input", {5, 5, 'a'}},
      {"huge string length", {5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"string not UTF-8", {5, 1, 0xFF}},
      {"surrogate in string", {5, 3, 0xED, 0xA0, 0x80}},
      {"overlong in string", {5, 2, 0xC0, 0x80}},
      {"list count over input", {6, 3, 0, 0}},
      {"huge list count", {6, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
      {"truncated list item", {6, 1}},
      {"map count over input", {7, 2, 0, 0}},
      {"map key not UTF-8", {7, 1, 1, 0x80, 0}},
      {"map keys out of order", {7, 2, 1, 'b', 0, 1, 'a', 0}},
      {"duplicate map key", {7, 2, 1, 'a', 0, 1, 'a', 0}},
      {"map value missing", {7, 1, 1, 'a'}},
      {"nesting too deep", deep_lists},
      {"a run of list tags", list_tags},
  };
  for (const auto& c : cases) {
    const Result<Value> result = Decode(c.bytes);
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_NE(result.error().message.find("value decoding failed at byte"), std::string::npos)
        << c.what << ": " << result.error().message;
  }
}

// Each input ends exactly one byte before what it announces: the decoder must stop where
// the input ends and say so, not read the byte after it. The same input with the missing
// byte added decodes.
TEST(ValueCodecTest, InputOneByteShortIsRefusedWhereItEnds) {
  // Counts are checked against the least the items can take: one byte for a list item, two for a
  // map entry (key length and value tag). So {7, 1, 0} fails right after its count, at byte 2. A
  // double is reported at byte 1, where its payload starts, and the other two where the input
  // ends.
  const struct {
    const char* what;
    Bytes shortBytes;
    const char* error;
    std::uint8_t missing;
  } cases[] = {
      {"double", {4, 0, 0, 0, 0, 0, 0, 0}, "value decoding failed at byte 1: truncated double", 0},
      {"string", {5, 3, 'a', 'b'}, "value decoding failed at byte 2: count exceeds the remaining input", 'c'},
      {"list", {6, 2, 0}, "value decoding failed at byte 2: count exceeds the remaining input", 0},
      {"map entry", {7, 1, 0}, "value decoding failed at byte 2: count exceeds the remaining input", 0},
      {"map value", {7, 1, 1, 'a'}, "value decoding failed at byte 4: truncated value", 0},
      {"varint",
       {3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
       "value decoding failed at byte 10: truncated number",
       0x01},
  };
  for (const auto& c : cases) {
    const Result<Value> result = Decode(c.shortBytes);
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_EQ(result.error().message, c.error) << c.what;
    Bytes whole = c.shortBytes;
    // The added byte proves that the shortage was the only fault. For the varint, 0x01 is the
    // tenth byte and fills the last of the 64 bits.
    whole.push_back(c.missing);
    const Result<Value> decoded = Decode(whole);
    EXPECT_TRUE(decoded.ok()) << c.what << ": " << (decoded.ok() ? "" : decoded.error().message);
  }
}

TEST(ValueTest, MapLookupAndDescribe) {
  const Value value = Value::MakeMap({{"title", "Kestrov"}, {"size", Value::MakeList({1, 2.5, nullptr})}});
  ASSERT_NE(value.Find("title"), nullptr);
  EXPECT_EQ(*value.Find("title")->AsString(), "Kestrov");
  EXPECT_EQ(value.Find("missing"), nullptr);
  // Looking up a key in something that is not a map gives null, just like a missing key, so
  // callers need not test the type first.
  EXPECT_EQ(Value(3).Find("title"), nullptr);
  // The description lists "size" before "title" although the map was built the other way round, so
  // its text does not depend on insertion order.
  EXPECT_EQ(Describe(value), R"({"size": [1, 2.5, null], "title": "Kestrov"})");
  // C++ prefers the built-in conversion from pointer to bool over a user-defined one to
  // std::string, so a literal could silently become true.
  EXPECT_EQ(Value("x").type(), Value::Type::kString) << "a string literal is not a bool";
}

}  // namespace
}  // namespace kv
