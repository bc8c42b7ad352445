/*
 * Turns the bytes of a line-break data file into sorted, packed range words and finds a code
 * point's class in them by binary search. FromFile reads the file under a size cap and passes it
 * to FromBytes, which checks the header first, then the body. The table is built only after the
 * last range has passed, so Lookup can step back and cast without checks of its own.
 */
#include "portable/text/line_break_table.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "portable/core/bounded_file.h"
#include "portable/text/line_break_format.h"

namespace kv::text {

Result<LineBreakTable> LineBreakTable::FromBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() < kLineBreakHeaderSize) {
    return MakeError("line-break data: file truncated (" + std::to_string(bytes.size()) + " bytes, no header)");
  }
  if (std::memcmp(bytes.data(), kLineBreakMagic, sizeof kLineBreakMagic) != 0) {
    return MakeError("line-break data: not a line-break data file (bad magic)");
  }
  const uint16_t version = ReadLe16(bytes.data() + 4);
  if (version != kLineBreakFormatVersion) {
    return MakeError("line-break data: unsupported format version " + std::to_string(version));
  }
  const uint32_t count = ReadLe32(bytes.data() + 8);
  if (count == 0 || count > kMaxLineBreakRanges) {
    return MakeError("line-break data: implausible range count " + std::to_string(count));
  }
  const size_t expected = kLineBreakHeaderSize + size_t{count} * 4;
  // Compared for equality, so surplus bytes are refused as well as missing ones; from here on the
  // body holds exactly `count` words and the reads below stay inside it.
  if (bytes.size() != expected) {
    return MakeError("line-break data: size " + std::to_string(bytes.size()) + " bytes, expected " +
                     std::to_string(expected) + (bytes.size() < expected ? " (truncated)" : ""));
  }
  const uint8_t* body = bytes.data() + kLineBreakHeaderSize;
  if (Fnv1a32(body, size_t{count} * 4) != ReadLe32(bytes.data() + 12)) {
    return MakeError("line-break data: checksum mismatch (file damaged)");
  }

  std::vector<uint32_t> ranges(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t word = ReadLe32(body + size_t{i} * 4);
    const uint32_t first = RangeFirst(word);
    // Starts must rise strictly from 0: 0, 65, 65 fails at range 2. The binary search in Lookup
    // needs that order.
    const bool firstOk = i == 0 ? first == 0 : first > RangeFirst(ranges[i - 1]);
    if (!firstOk || first > kMaxCodePoint) {
      return MakeError("line-break data: range " + std::to_string(i) + " out of order");
    }
    const uint8_t properties = RangeProperties(word);
    const uint8_t cls = properties & kLineBreakClassMask;
    // Lookup casts these bits straight to the enum, so values from kCount up stop here.
    if (cls >= static_cast<uint8_t>(LineBreakClass::kCount) || (properties & 0x40)) {
      return MakeError("line-break data: range " + std::to_string(i) + " has an unknown class");
    }
    if ((properties & kLineBreakEastAsianFlag) && cls != uint8_t(LineBreakClass::OP) &&
        cls != uint8_t(LineBreakClass::CP)) {
      return MakeError("line-break data: range " + std::to_string(i) + " has an unknown class flag");
    }
    ranges[i] = word;
  }
  return LineBreakTable(std::move(ranges));
}

Result<LineBreakTable> LineBreakTable::FromFile(const Utf8Path& file) {
  auto bytes = ReadBoundedFile(file, kMaxLineBreakFileBytes, "line-break data " + file.text());
  if (!bytes) return bytes.error();
  return FromBytes(*bytes);
}

LineBreakTable::Entry LineBreakTable::Lookup(char32_t cp) const {
  // Without this, the last range would claim values beyond the code space, as it has no upper end.
  if (cp > kMaxCodePoint) return {LineBreakClass::XX, false};
  // Last range whose first code point is <= cp; ranges_[0] starts at 0, so it exists.
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), uint32_t(cp),
                             [](uint32_t value, uint32_t word) { return value < RangeFirst(word); });
  // With starts 0, 65 and 91, code point 70 finds the range at 91 and steps back to 65.
  const uint8_t properties = RangeProperties(*(it - 1));
  return {static_cast<LineBreakClass>(properties & kLineBreakClassMask), (properties & kLineBreakEastAsianFlag) != 0};
}

}  // namespace kv::text
