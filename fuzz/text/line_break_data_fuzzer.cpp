// The line-break data loader against arbitrary bytes: it must refuse or accept without
// reading out of bounds, and an accepted table must answer every lookup and drive the
// line breaker over arbitrary text. Seed with the staged data file (build/*/data).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "portable/text/line_break_format.h"
#include "portable/text/line_break_table.h"
#include "portable/text/line_breaker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::text;
  std::vector<uint8_t> bytes(data, data + size);
  // Mutations almost never keep the checksum right, which would leave the checks behind
  // it unexplored: for half the inputs (by the low bit of the reserved byte) it is
  // recomputed first.
  if (bytes.size() >= kLineBreakHeaderSize && (bytes[6] & 1)) {
    const uint32_t sum = Fnv1a32(bytes.data() + kLineBreakHeaderSize, bytes.size() - kLineBreakHeaderSize);
    for (int i = 0; i < 4; ++i) bytes[12 + i] = uint8_t(sum >> (8 * i));
  }
  auto table = LineBreakTable::FromBytes(bytes);
  if (!table) return 0;

  // Text made of the input read as code points, so the breaker sees the classes this
  // very table assigns.
  std::u32string text;
  for (size_t i = 0; i + 3 < size && text.size() < 256; i += 4) {
    text.push_back(char32_t(data[i] | data[i + 1] << 8 | (data[i + 2] & 0x1F) << 16));
  }
  for (char32_t cp : {char32_t(0), char32_t(0x10FFFF), char32_t(0x110000), char32_t(0xFFFFFFFF)}) {
    (void)table->ClassOf(cp);
  }
  const auto breaks = FindLineBreaks(text, *table);
  if (breaks.size() != text.size() + 1 || breaks.back() != BreakAction::kMandatory) std::abort();
  return 0;
}
