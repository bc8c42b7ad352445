/*
 * Computes CRC-32 a byte at a time, using a table built at compile time.
 */
#include "portable/image/crc32.h"

#include <array>

namespace kv::image {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  // One lookup stands for the eight shift-and-xor steps MakeTable ran for that low byte.
  for (uint8_t b : bytes) c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
  // Empty input gives 0.
  return c ^ 0xFFFFFFFFu;
}

}  // namespace kv::image
