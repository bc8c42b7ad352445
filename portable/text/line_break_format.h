#pragma once
// The line-break data file, written at build time by tools/unicode from Unicode's
// LineBreak.txt and read by the engine at start-up. All integers little-endian.
//
//   offset size
//   0      4    magic "KVLB"
//   4      2    format version (kLineBreakFormatVersion)
//   6      2    reserved, 0
//   8      4    range count N (1 .. kMaxLineBreakRanges)
//   12     4    checksum: FNV-1a 32 of the N range words that follow
//   16     4*N  ranges: word = (first code point << 8) | properties; sorted by first
//                code point, the first starts at U+0000, each runs up to the next one's
//                first (the last up to U+10FFFF), adjacent ranges differ.
//
// Properties byte: bits 0..5 the LineBreakClass; bit 7 set on opening and closing
// punctuation (OP, CP) that is East Asian wide, fullwidth or halfwidth, which the
// breaking rules treat apart; bit 6 is reserved and 0.
//
// The whole file is exactly 16 + 4*N bytes; anything else is corrupt.
#include <cstddef>
#include <cstdint>

namespace kv::text {

inline constexpr char kLineBreakMagic[4] = {'K', 'V', 'L', 'B'};
inline constexpr uint16_t kLineBreakFormatVersion = 2;
inline constexpr size_t kLineBreakHeaderSize = 16;
// Far above what any Unicode version needs (a few thousand); bounds what a loader trusts.
inline constexpr uint32_t kMaxLineBreakRanges = 0x20000;
inline constexpr uint32_t kMaxCodePoint = 0x10FFFF;

inline constexpr uint8_t kLineBreakClassMask = 0x3F;
inline constexpr uint8_t kLineBreakEastAsianFlag = 0x80;

inline constexpr uint32_t PackLineBreakRange(uint32_t first, uint8_t properties) { return (first << 8) | properties; }
inline constexpr uint32_t RangeFirst(uint32_t word) { return word >> 8; }
inline constexpr uint8_t RangeProperties(uint32_t word) { return static_cast<uint8_t>(word & 0xFF); }

// FNV-1a, 32 bits: enough to catch a damaged or truncated file; not a defence against
// someone crafting one (the loader validates every range regardless).
inline constexpr uint32_t Fnv1a32(const uint8_t* data, size_t size, uint32_t hash = 2166136261u) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= data[i];
    hash *= 16777619u;
  }
  return hash;
}

inline constexpr uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline constexpr uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace kv::text
