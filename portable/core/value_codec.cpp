/*
 * Turns a value into a compact byte string and back. Each value is a one-byte tag followed by its
 * payload; lists and maps carry a count and then their contents, written and read by recursion.
 * The encoder and decoder mirror each other case by case, so a change to one needs the same change
 * in the other. The decoder also insists on the form the encoder produces, with shortest numbers
 * and sorted, unique keys, and accepts no bytes after the value.
 */
#include "portable/core/value_codec.h"

#include <cstring>
#include <string>

#include "portable/core/utf8.h"

namespace kv {
namespace {

// These numbers, 0 to 7 in this order, are the encoded bytes, so reordering them changes the
// format. They differ from Value::Type, where one kBool covers both truth values; unqualified
// names below mean these tags.
enum Tag : std::uint8_t { kNull, kFalse, kTrue, kInt, kDouble, kString, kList, kMap };

// Nine groups of seven bits cover 63 bits, so a 64-bit number may need a tenth byte.
constexpr int kMaxVarintBytes = 10;

// Writes seven bits at a time, lowest first, with the high bit set on every byte but the last: 300
// becomes AC 02.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t n) {
  while (n >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(n));
}

// Interleaves signs so that numbers near zero stay short: 0, -1, 1, -2 become 0, 1, 2, 3. The
// shift is done unsigned, which keeps INT64_MIN well defined.
std::uint64_t ZigZag(std::int64_t n) {
  return (static_cast<std::uint64_t>(n) << 1) ^ (n < 0 ? ~std::uint64_t{0} : 0);
}

// The low bit is the sign: `~(n & 1) + 1` is 0 or all ones. For 3, 1 xor all ones gives -2.
std::int64_t UnZigZag(std::uint64_t n) {
  return static_cast<std::int64_t>((n >> 1) ^ (~(n & 1) + 1));
}

void PutString(std::vector<std::uint8_t>& out, const std::string& text) {
  PutVarint(out, text.size());
  out.insert(out.end(), text.begin(), text.end());
}

// On failure `out` still holds the bytes written so far; Encode() then returns the error and drops
// them.
class Encoder {
 public:
  std::vector<std::uint8_t> out;

  // Returns an empty string on success, otherwise why the value cannot be encoded.
  std::string Put(const Value& value, int depth) {
    switch (value.type()) {
      case Value::Type::kNull: out.push_back(kNull); return {};
      case Value::Type::kBool: out.push_back(*value.AsBool() ? kTrue : kFalse); return {};
      case Value::Type::kInt:
        out.push_back(kInt);
        PutVarint(out, ZigZag(*value.AsInt()));
        return {};
      case Value::Type::kDouble: {
        out.push_back(kDouble);
        std::uint64_t bits;
        std::memcpy(&bits, value.AsDouble(), sizeof bits);
        // Shifting instead of copying memory fixes the order as lowest byte first on any host. The
        // raw bits are kept, so -0.0 and NaN payloads survive.
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        return {};
      }
      case Value::Type::kString:
        if (!IsValidUtf8(*value.AsString())) return "a string is not valid UTF-8";
        out.push_back(kString);
        PutString(out, *value.AsString());
        return {};
      case Value::Type::kList: {
        // The outermost container has depth 0, so exactly kMaxValueDepth containers may nest.
        // Scalars are not checked and may sit inside the innermost one.
        if (depth >= kMaxValueDepth) return "nesting is deeper than " + std::to_string(kMaxValueDepth);
        out.push_back(kList);
        PutVarint(out, value.AsList()->size());
        for (const Value& item : *value.AsList()) {
          if (std::string why = Put(item, depth + 1); !why.empty()) return why;
        }
        return {};
      }
      case Value::Type::kMap: {
        if (depth >= kMaxValueDepth) return "nesting is deeper than " + std::to_string(kMaxValueDepth);
        out.push_back(kMap);
        PutVarint(out, value.AsMap()->size());
        // The map iterates in ascending key order, which is the order the decoder demands.
        for (const auto& [key, item] : *value.AsMap()) {
          if (!IsValidUtf8(key)) return "a map key is not valid UTF-8";
          PutString(out, key);
          if (std::string why = Put(item, depth + 1); !why.empty()) return why;
        }
        return {};
      }
    }
    return "unknown value type";
  }
};

// Reads the caller's bytes through a view, which must stay alive during decoding. Each reader
// returns false after recording a reason with Fail(), and callers pass that straight up, so `pos_`
// still tells where decoding stopped when Failure() builds the message.
class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  Result<Value> DecodeAll() {
    // Decoded in place: the value is never moved into the result afterwards.
    Result<Value> result = Value();
    if (!Get(result.value(), 0)) return Failure();
    if (pos_ != bytes_.size()) {
      why_ = "unexpected bytes after the value";
      return Failure();
    }
    return result;
  }

 private:
  Error Failure() const {
    return MakeError("value decoding failed at byte " + std::to_string(pos_) + ": " + why_);
  }

  bool Fail(const char* why) {
    why_ = why;
    return false;
  }

  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool GetVarint(std::uint64_t& n) {
    n = 0;
    for (int i = 0; i < kMaxVarintBytes; ++i) {
      if (pos_ == bytes_.size()) return Fail("truncated number");
      const std::uint8_t byte = bytes_[pos_++];
      const std::uint64_t group = byte & 0x7F;
      // The tenth byte holds only the 64th bit.
      if (i == kMaxVarintBytes - 1 && group > 1) return Fail("number does not fit 64 bits");
      n |= group << (7 * i);
      if ((byte & 0x80) == 0) {
        // A zero last group adds nothing, so 80 00 is refused as a longer spelling of 0; a single
        // 00 is fine.
        if (i > 0 && group == 0) return Fail("number is not in its shortest form");
        return true;
      }
    }
    return Fail("number is longer than 10 bytes");
  }

  // A count of things that each take at least `min_bytes` more input.
  bool GetCount(std::uint64_t& count, std::size_t min_bytes) {
    if (!GetVarint(count)) return false;
    // Dividing avoids the overflow that multiplying a huge count could cause. With 5 bytes left, a
    // map may claim at most 2 entries, so a short input cannot demand a long loop.
    if (count > Remaining() / min_bytes) return Fail("count exceeds the remaining input");
    return true;
  }

  bool GetString(std::string& text) {
    std::uint64_t length;
    if (!GetCount(length, 1)) return false;
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + pos_);
    text.assign(start, static_cast<std::size_t>(length));
    // `pos_` moves only after this check, so the error names the first byte of the string's text.
    if (!IsValidUtf8(text)) return Fail("string is not valid UTF-8");
    pos_ += static_cast<std::size_t>(length);
    return true;
  }

  bool Get(Value& value, int depth) {
    if (pos_ == bytes_.size()) return Fail("truncated value");
    const std::uint8_t tag = bytes_[pos_++];
    switch (tag) {
      case kNull: value = Value(); return true;
      case kFalse: value = Value(false); return true;
      case kTrue: value = Value(true); return true;
      case kInt: {
        std::uint64_t n;
        if (!GetVarint(n)) return false;
        value = Value(UnZigZag(n));
        return true;
      }
      case kDouble: {
        if (Remaining() < 8) return Fail("truncated double");
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        value = Value(d);
        return true;
      }
      case kString: {
        std::string text;
        if (!GetString(text)) return false;
        value = Value(std::move(text));
        return true;
      }
      case kList: {
        if (depth >= kMaxValueDepth) return Fail("nesting is too deep");
        std::uint64_t count;
        if (!GetCount(count, 1)) return false;
        Value::List list;
        for (std::uint64_t i = 0; i < count; ++i) {
          Value item;
          if (!Get(item, depth + 1)) return false;
          list.push_back(std::move(item));
        }
        value = Value(std::move(list));
        return true;
      }
      case kMap: {
        if (depth >= kMaxValueDepth) return Fail("nesting is too deep");
        std::uint64_t count;
        if (!GetCount(count, 2)) return false;  // an empty key and a one-byte value
        Value::Map map;
        for (std::uint64_t i = 0; i < count; ++i) {
          std::string key;
          if (!GetString(key)) return false;
          // Refuses duplicates as well as disorder: "a" then "a" fails like "b" then "a". It also
          // guarantees that the new entry belongs at the end, as the insertion hint below assumes.
          if (!map.empty() && !(map.rbegin()->first < key)) return Fail("map keys are not strictly ascending");
          Value item;
          if (!Get(item, depth + 1)) return false;
          map.emplace_hint(map.end(), std::move(key), std::move(item));
        }
        value = Value(std::move(map));
        return true;
      }
      default:
        // Steps back so the error position is that of the tag itself.
        --pos_;
        return Fail("unknown type tag");
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  // Holds string literals only, so the pointer needs no owner.
  const char* why_ = "";
};

}  // namespace

Result<std::vector<std::uint8_t>> Encode(const Value& value) {
  Encoder encoder;
  if (std::string why = encoder.Put(value, 0); !why.empty()) return MakeError("value encoding failed: " + why);
  // The move is explicit because a member of a local object is not moved automatically on return;
  // without it the buffer would be copied.
  return std::move(encoder.out);
}

Result<Value> Decode(std::span<const std::uint8_t> bytes) {
  return Decoder(bytes).DecodeAll();
}

}  // namespace kv
