/*
 * Walks the chunks from the end of the signature to IEND, stopping at the first length, CRC or
 * order error, and works out how many bytes the image data inflates to. CheckPngStructure fills a
 * PngHeader from IHDR, and InflatedPngSize needs only that header, not the file. DecodePng runs
 * the walk first and then sets stb's allocation limit from the size.
 */
#include "portable/image/png_structure.h"

#include <string>

#include "portable/image/crc32.h"

namespace kv::image {
namespace {

constexpr size_t kSignatureSize = 8;
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFFu;  // the format's own bound

// The caller makes sure that four bytes exist at `at`. Each byte is widened before its shift, so a
// top byte of 0x80 or more does not land in an int's sign bit.
uint32_t ReadBigEndian32(std::span<const uint8_t> b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         uint32_t{b[at + 3]};
}

// A byte that is not a letter becomes '?', which keeps error messages printable and can never
// match "IHDR" or "IEND".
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
  // `at` never passes bytes.size(), because a chunk is known to fit before `at` moves over it, so
  // the subtractions below cannot wrap.
  while (true) {
    // Each chunk: 4-byte length, 4-byte type, data, 4-byte CRC over type and data.
    if (bytes.size() - at < 8) return MakeError("PNG picture is truncated (no IEND chunk)");
    const uint32_t length = ReadBigEndian32(bytes, at);
    const auto type = bytes.subspan(at + 4, 4);
    const std::string name = ChunkName(type);
    if (length > kMaxChunkLength) return MakeError("PNG chunk " + name + " has an invalid length");
    // The 4 is the CRC. With 20 bytes left, a length of 8 just fits: 20 - 8 = 12 = 8 + 4.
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
      header.bitDepth = data[8];
      header.colourType = data[9];
      header.interlaced = data[12] != 0;
      seen_header = true;
    } else if (name == "IHDR") {
      return MakeError("PNG picture is corrupt (a second IHDR chunk)");
    }
    // 12 is length, type and CRC, so a 13-byte IHDR moves `at` from 8 to 33. Bytes after IEND are
    // not looked at.
    at += 12 + size_t{length};
    if (name == "IEND") break;
  }
  return header;
}

uint64_t InflatedPngSize(const PngHeader& header) {
  int channels = 0;
  switch (header.colourType) {
    case 0: case 3: channels = 1; break;
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return 0;
  }
  if (header.bitDepth != 1 && header.bitDepth != 2 && header.bitDepth != 4 && header.bitDepth != 8 &&
      header.bitDepth != 16) {
    return 0;
  }
  const uint64_t bitsPerPixel = uint64_t(channels) * uint64_t(header.bitDepth);
  // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes, 3 with the
  // filter byte. An empty pass must return 0, or its rows would still count their filter bytes.
  auto rows = [&](uint64_t width, uint64_t height) -> uint64_t {
    if (width == 0 || height == 0) return 0;
    return height * (1 + (width * bitsPerPixel + 7) / 8);  // a filter byte per row
  };
  const uint64_t w = uint64_t(header.width), h = uint64_t(header.height);
  if (!header.interlaced) return rows(w, h);
  // Adam7: each pass takes every n-th column and row from an offset.
  static constexpr int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  uint64_t total = 0;
  for (const auto& p : kPass) {
    // Rounds up the columns left after the pass's offset. For the second pass (offset 4, step 8),
    // w = 5 gives (1 + 7) / 8 = 1; w = 4 gives 0, and the comparison keeps the unsigned
    // subtraction from wrapping.
    const uint64_t pw = w > uint64_t(p[0]) ? (w - p[0] + p[2] - 1) / p[2] : 0;
    const uint64_t ph = h > uint64_t(p[1]) ? (h - p[1] + p[3] - 1) / p[3] : 0;
    total += rows(pw, ph);
  }
  return total;
}

}  // namespace kv::image
