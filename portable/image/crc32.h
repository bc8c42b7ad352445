#pragma once
// CRC-32 as PNG chunks use it (ISO 3309 / ITU-T V.42: reflected polynomial 0xEDB88320,
// initial value and final xor 0xFFFFFFFF). Crc32("123456789") == 0xCBF43926.
#include <cstdint>
#include <span>

namespace kv::image {

uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace kv::image
