/*
 * Reads horizontal pair kerning from a GPOS table. The constructor copies the bytes and walks once
 * from the feature list through the lookups to the pair subtables, keeping their offsets;
 * Adjustment later runs through those and has SubtableAdjustment decode the bytes anew for each
 * pair. Table reads go through Bytes, so an offset past the end gives an empty optional and then
 * no kerning. The stored subtables stay grouped by lookup, which Adjustment relies on.
 */
#include "portable/text/pair_kerning.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace kv::text {
namespace {

// Big-endian reads that fail past the end instead of reading it.
struct Bytes {
  std::span<const uint8_t> data;

  std::optional<uint16_t> U16(size_t at) const {
    // Two steps, because `at + 2` could wrap for a huge offset. With 10 bytes, 8 is the last
    // offset accepted.
    if (at > data.size() || data.size() - at < 2) return std::nullopt;
    return uint16_t((data[at] << 8) | data[at + 1]);
  }
  std::optional<uint32_t> U32(size_t at) const {
    auto hi = U16(at), lo = U16(at + 2);
    if (!hi || !lo) return std::nullopt;
    return (uint32_t(*hi) << 16) | *lo;
  }
  std::optional<int16_t> I16(size_t at) const {
    auto v = U16(at);
    if (!v) return std::nullopt;
    return static_cast<int16_t>(*v);
  }
};

constexpr uint32_t Tag(char a, char b, char c, char d) {
  return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) | uint8_t(d);
}

// Bytes of a value record of this format (each set bit of the low eight is one 16-bit field).
size_t ValueSize(uint16_t format) { return 2 * size_t(std::popcount(unsigned(format & 0xFF))); }

// The horizontal advance of a value record at `at`, 0 when the format has none.
int XAdvance(const Bytes& b, size_t at, uint16_t format) {
  if (!(format & 0x0004)) return 0;
  // Fields are stored in bit order, so the advance follows whichever of the two lower fields
  // exist: format 0x0005 puts it 2 bytes in.
  const size_t field = 2 * size_t(std::popcount(unsigned(format & 0x0003)));
  return b.I16(at + field).value_or(0);
}

// Index of `glyph` in the coverage table at `at`, or nullopt.
std::optional<uint32_t> CoverageIndex(const Bytes& b, size_t at, uint32_t glyph) {
  const auto format = b.U16(at), count = b.U16(at + 2);
  if (!format || !count) return std::nullopt;
  // Both formats are searched by halving, which needs entries sorted by glyph; unsorted data can
  // miss a glyph, but the loop still ends.
  size_t lo = 0, hi = *count;
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (*format == 1) {
      const auto g = b.U16(at + 4 + 2 * mid);
      if (!g) return std::nullopt;
      if (*g == glyph) return uint32_t(mid);
      if (*g < glyph) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    } else if (*format == 2) {
      const size_t r = at + 4 + 6 * mid;
      const auto start = b.U16(r), end = b.U16(r + 2), index = b.U16(r + 4);
      if (!start || !end || !index) return std::nullopt;
      if (glyph < *start) {
        hi = mid;
      } else if (glyph > *end) {
        lo = mid + 1;
      } else {
        // A range from glyph 40 with index 7 gives glyph 42 index 9.
        return uint32_t(*index) + (glyph - *start);
      }
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Class of `glyph` in the class definition table at `at` (0 when unlisted).
uint32_t ClassOf(const Bytes& b, size_t at, uint32_t glyph) {
  const auto format = b.U16(at);
  // An empty optional equals no number, so an unreadable format falls through to class 0.
  if (format == 1) {
    const auto start = b.U16(at + 2), count = b.U16(at + 4);
    // `glyph < *start` is tested before the unsigned subtraction, which would otherwise wrap.
    if (!start || !count || glyph < *start || glyph - *start >= *count) return 0;
    return b.U16(at + 6 + 2 * (glyph - *start)).value_or(0);
  }
  if (format == 2) {
    const auto count = b.U16(at + 2);
    if (!count) return 0;
    size_t lo = 0, hi = *count;
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      const size_t r = at + 4 + 6 * mid;
      const auto start = b.U16(r), end = b.U16(r + 2), cls = b.U16(r + 4);
      if (!start || !end || !cls) return 0;
      if (glyph < *start) {
        hi = mid;
      } else if (glyph > *end) {
        lo = mid + 1;
      } else {
        return *cls;
      }
    }
  }
  return 0;
}

}  // namespace

PairKerning::PairKerning(std::span<const uint8_t> gpos) : table_(gpos.begin(), gpos.end()) {
  const Bytes b{table_};
  const auto features = b.U16(6), lookups = b.U16(8);
  if (!features || !lookups) return;
  // The lookups the 'kern' feature names (under any script and language), each once.
  std::vector<uint16_t> kernLookups;
  const auto featureCount = b.U16(*features);
  for (size_t f = 0; featureCount && f < *featureCount; ++f) {
    const size_t record = *features + 2 + 6 * f;
    const auto tag = b.U32(record);
    const auto offset = b.U16(record + 4);
    // Later records lie further on still, so the first unreadable one ends the walk.
    if (!tag || !offset) break;
    if (*tag != Tag('k', 'e', 'r', 'n')) continue;
    const size_t feature = size_t(*features) + *offset;
    const auto count = b.U16(feature + 2);
    for (size_t i = 0; count && i < *count; ++i) {
      if (auto index = b.U16(feature + 4 + 2 * i)) kernLookups.push_back(*index);
    }
  }
  // Features of several scripts may name the same lookup; dropping repeats keeps its subtables
  // from being stored twice, and sorting gives lookup-list order.
  std::sort(kernLookups.begin(), kernLookups.end());
  kernLookups.erase(std::unique(kernLookups.begin(), kernLookups.end()), kernLookups.end());

  const auto lookupCount = b.U16(*lookups);
  for (uint16_t index : kernLookups) {
    if (!lookupCount || index >= *lookupCount) continue;
    const auto offset = b.U16(*lookups + 2 + 2 * size_t(index));
    if (!offset) continue;
    const size_t lookup = size_t(*lookups) + *offset;
    const auto type = b.U16(lookup), count = b.U16(lookup + 4);
    if (!type || !count || (*type != 2 && *type != 9)) continue;
    for (size_t i = 0; i < *count; ++i) {
      const auto sub = b.U16(lookup + 6 + 2 * i);
      if (!sub) break;
      size_t at = lookup + *sub;
      if (*type == 9) {  // extension: format 1, the real type, a 32-bit offset
        const auto realType = b.U16(at + 2);
        const auto extension = b.U32(at + 4);
        if (!realType || !extension || *realType != 2) continue;
        // The extension offset counts from the extension subtable itself, not from the lookup.
        at += *extension;
      }
      if (at < table_.size()) subtables_.push_back({uint32_t(at), index});
    }
  }
  // With no subtables Adjustment never looks at the bytes, so they need not be kept.
  if (subtables_.empty()) table_.clear();
}

int PairKerning::SubtableAdjustment(const Subtable& s, uint32_t left, uint32_t right, bool& applied) const {
  const Bytes b{table_};
  // Kept apart from the result because a listed pair with adjustment 0 still counts as found and
  // must stop the lookup's later subtables.
  applied = false;
  const size_t at = s.offset;
  const auto format = b.U16(at), coverage = b.U16(at + 2), vf1 = b.U16(at + 4), vf2 = b.U16(at + 6);
  if (!format || !coverage || !vf1 || !vf2) return 0;
  const auto covered = CoverageIndex(b, at + *coverage, left);
  if (!covered) return 0;
  // Both value records take up room, though only the left glyph's advance is read.
  const size_t recordSize = ValueSize(*vf1) + ValueSize(*vf2);
  if (*format == 1) {
    const auto count = b.U16(at + 8);
    if (!count || *covered >= *count) return 0;
    const auto setOffset = b.U16(at + 10 + 2 * size_t(*covered));
    if (!setOffset) return 0;
    const size_t set = at + *setOffset;
    const auto pairs = b.U16(set);
    if (!pairs) return 0;
    const size_t stride = 2 + recordSize;
    size_t lo = 0, hi = *pairs;
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      // With vf1 = 4 and vf2 = 0 the stride is 4, so record 2 starts at set + 10.
      const size_t record = set + 2 + stride * mid;
      const auto second = b.U16(record);
      if (!second) return 0;
      if (*second == right) {
        applied = true;
        return XAdvance(b, record + 2, *vf1);
      }
      if (*second < right) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return 0;
  }
  if (*format == 2) {
    const auto classDef1 = b.U16(at + 8), classDef2 = b.U16(at + 10);
    const auto class1Count = b.U16(at + 12), class2Count = b.U16(at + 14);
    if (!classDef1 || !classDef2 || !class1Count || !class2Count) return 0;
    const uint32_t c1 = ClassOf(b, at + *classDef1, left), c2 = ClassOf(b, at + *classDef2, right);
    // A second class beyond its count would land in the next row's cells.
    if (c1 >= *class1Count || c2 >= *class2Count) return 0;
    applied = true;
    // Rows are first classes, columns second ones: with 5 columns, c1 = 2 and c2 = 3 give cell 13,
    // at 16 + 26 for 2-byte records.
    return XAdvance(b, at + 16 + (size_t(c1) * *class2Count + c2) * recordSize, *vf1);
  }
  return 0;
}

int PairKerning::Adjustment(uint32_t left, uint32_t right) const {
  int total = 0;
  // Lookups add up; within one lookup the first subtable that holds the pair wins.
  int appliedLookup = -1;
  for (const Subtable& s : subtables_) {
    // One remembered index is enough because a lookup's subtables are adjacent; -1 matches no
    // lookup.
    if (s.lookup == appliedLookup) continue;
    bool applied = false;
    total += SubtableAdjustment(s, left, right, applied);
    if (applied) appliedLookup = s.lookup;
  }
  return total;
}

}  // namespace kv::text
