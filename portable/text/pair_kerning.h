#pragma once
// Pair kerning read from a font's GPOS table: the horizontal advance adjustments of the
// pair-positioning lookups (format 1, glyph pairs, and format 2, class pairs; directly or
// through extension lookups) that the 'kern' feature names, in any script. Device and
// variation adjustments are not read: the bundled fonts are static instances.
//
// Every offset is checked against the table's size: a malformed table gives no kerning
// (or kerning from the well-formed part), never a read outside the bytes.
#include <cstdint>
#include <span>
#include <vector>

namespace kv::text {

class PairKerning {
 public:
  PairKerning() = default;
  // Copies what it needs of `gpos`; an empty or malformed table kerns nothing.
  explicit PairKerning(std::span<const uint8_t> gpos);

  bool empty() const { return subtables_.empty(); }
  // Adjustment of the advance of `left` when `right` follows, in font units.
  int Adjustment(uint32_t left, uint32_t right) const;

 private:
  struct Subtable {
    uint32_t offset;  // from the start of the table
    uint16_t lookup;  // subtables of one lookup apply at most once per pair
  };
  int SubtableAdjustment(const Subtable& s, uint32_t left, uint32_t right, bool& applied) const;

  std::vector<uint8_t> table_;
  std::vector<Subtable> subtables_;
};

}  // namespace kv::text
