#include "portable/image/png_structure.h"

#include <string>

#include "portable/image/crc32.h"

namespace kv::image {
namespace {

constexpr size_t kSignatureSize = 8;
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFFu;  // the format's own bound

uint32_t ReadBigEndian32(std::span<const uint8_t> b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         uint32_t{b[at + 3]};
}

std::string ChunkName(std::span<const uint8_t> type) {
  std::string name;
  for (uint8_t c : type) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    name += letter ? static_cast<char>(c) : '?';
  }
  return name;
}

}  // namespace

Result<PngHeader> CheckPngStructure(std::span<const uint8_t> bytes) {
  if (bytes.size() < kSignatureSize) return MakeError("PNG picture is truncated (no signature)");
  PngHeader header;
  bool seen_header = false;
  size_t at = kSignatureSize;
  while (true) {
    // Each chunk: 4-byte length, 4-byte type, data, 4-byte CRC over type and data.
    if (bytes.size() - at < 8) return MakeError("PNG picture is truncated (no IEND chunk)");
    const uint32_t length = ReadBigEndian32(bytes, at);
    const auto type = bytes.subspan(at + 4, 4);
    const std::string name = ChunkName(type);
    if (length > kMaxChunkLength) return MakeError("PNG chunk " + name + " has an invalid length");
    if (bytes.size() - at - 8 < uint64_t{length} + 4) {
      return MakeError("PNG picture is truncated (in chunk " + name + ")");
    }
    const auto data = bytes.subspan(at + 8, length);
    if (Crc32(bytes.subspan(at + 4, uint64_t{length} + 4)) != ReadBigEndian32(bytes, at + 8 + length)) {
      return MakeError("PNG picture is corrupt (chunk " + name + " fails its CRC)");
    }
    if (!seen_header) {
      if (name != "IHDR" || length != 13) return MakeError("PNG picture is corrupt (IHDR is not first)");
      header.width = ReadBigEndian32(data, 0);
      header.height = ReadBigEndian32(data, 4);
      seen_header = true;
    } else if (name == "IHDR") {
      return MakeError("PNG picture is corrupt (a second IHDR chunk)");
    }
    at += 12 + size_t{length};
    if (name == "IEND") break;
  }
  return header;
}

}  // namespace kv::image
