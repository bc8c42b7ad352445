// Any bytes at all: Decode gives an error value or a picture that keeps the engine's pixel
// format's promises (a positive size within the limits, no channel above its alpha).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "portable/image/crc32.h"
#include "portable/image/image_decoder.h"
#include "portable/image/image_limits.h"

namespace {

void CheckDecode(std::span<const uint8_t> bytes) {
  auto picture = kv::image::Decode(bytes);
  if (!picture) {
    if (picture.error().message.empty()) std::abort();
    return;
  }
  const kv::PixelBuffer& p = **picture;
  if (p.width() <= 0 || p.height() <= 0 || p.width() > kv::image::kMaxImageSide ||
      p.height() > kv::image::kMaxImageSide) {
    std::abort();
  }
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      const uint32_t v = p.view().At(x, y);
      const uint32_t a = v >> 24;
      if (((v >> 16) & 255) > a || ((v >> 8) & 255) > a || (v & 255) > a) std::abort();
    }
  }
}

// A copy of a PNG-like input with every complete chunk's CRC made right. Mutations almost
// always break a CRC, and the decoder stops there; this lets them reach the pixel decoder.
std::vector<uint8_t> WithPngCrcsRepaired(std::span<const uint8_t> in) {
  std::vector<uint8_t> out(in.begin(), in.end());
  for (size_t at = 8; out.size() - at >= 12;) {
    const uint64_t length = (uint64_t{out[at]} << 24) | (out[at + 1] << 16) | (out[at + 2] << 8) | out[at + 3];
    if (out.size() - at - 12 < length) break;
    const uint32_t crc = kv::image::Crc32(std::span(out).subspan(at + 4, length + 4));
    for (int i = 0; i < 4; ++i) out[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  CheckDecode(bytes);
  if (size >= 8 && data[0] == 0x89 && data[1] == 'P') CheckDecode(WithPngCrcsRepaired(bytes));
  return 0;
}
