#pragma once
// The line-breaking class of every code point, loaded from the line-break data file
// (format in line_break_format.h). The engine refuses to start when it fails to load.
#include <cstdint>
#include <span>
#include <vector>

#include "portable/core/result.h"
#include "portable/core/utf8_path.h"
#include "portable/text/line_break_class.h"

namespace kv::text {

// File name of the data file inside the data directory.
inline constexpr const char* kLineBreakFileName = "line-breaks.bin";
// The generated file is about 14 KB; one beyond this is damage, refused before reading.
inline constexpr std::uint64_t kMaxLineBreakFileBytes = std::uint64_t{1} << 20;

class LineBreakTable {
 public:
  // Checks header, version, size, checksum and every range; a file that fails any check
  // is refused as a whole with an error saying which check failed.
  static Result<LineBreakTable> FromBytes(std::span<const uint8_t> bytes);
  static Result<LineBreakTable> FromFile(const Utf8Path& file);

  // Class of `cp` as the data file states it (XX for anything beyond U+10FFFF).
  LineBreakClass ClassOf(char32_t cp) const { return Lookup(cp).cls; }
  // With whether `cp` is East Asian wide punctuation (only ever set for OP and CP).
  struct Entry {
    LineBreakClass cls;
    bool eastAsianWide;
  };
  Entry Lookup(char32_t cp) const;

 private:
  explicit LineBreakTable(std::vector<uint32_t> ranges) : ranges_(std::move(ranges)) {}
  std::vector<uint32_t> ranges_;  // packed words, see line_break_format.h
};

}  // namespace kv::text
