// Any bytes at all: Decode gives an error value or a picture that keeps the engine's pixel
// format's promises (a positive size within the limits, no channel above its alpha).
#include <cstdint>
#include <cstdlib>

#include "engine/image/image_decoder.h"
#include "engine/image/image_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto picture = kv::image::Decode({data, size});
  if (!picture) {
    if (picture.error().message.empty()) std::abort();
    return 0;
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
  return 0;
}
