#pragma once
// The binary form of a Value: what crosses a library boundary as plain bytes.
//
// Layout: one tag byte per value, then its contents.
//   0 null | 1 false | 2 true
//   3 int64   zigzag-encoded unsigned LEB128 varint
//   4 double  8 bytes, IEEE 754 binary64, little-endian
//   5 string  varint byte length, then that many bytes of UTF-8
//   6 list    varint item count, then the items
//   7 map     varint entry count, then per entry: varint key length, key bytes (UTF-8),
//             value; keys strictly ascending by byte order (so unique)
// Varints are at most 10 bytes and minimal (no redundant trailing zero groups), so every
// value has exactly one encoding. Nesting is limited to kMaxValueDepth lists or maps.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "portable/core/result.h"
#include "portable/core/value.h"

namespace kv {

// A scalar is depth 0; a list or map is one more than its deepest item.
inline constexpr int kMaxValueDepth = 64;

// Fails for strings or keys that are not valid UTF-8 and for nesting over kMaxValueDepth,
// since Decode would refuse those bytes.
Result<std::vector<std::uint8_t>> Encode(const Value& value);

// Accepts only exactly one well-formed value with nothing after it. Any other input gives
// an error naming the offset; memory used is bounded by a small multiple of the input size
// and stack use by kMaxValueDepth.
Result<Value> Decode(std::span<const std::uint8_t> bytes);

}  // namespace kv
