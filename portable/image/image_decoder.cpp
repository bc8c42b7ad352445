#include "portable/image/image_decoder.h"

#include <new>

#include "portable/image/image_format.h"
#include "portable/image/png_decoder.h"
#include "portable/image/webp_decoder.h"

namespace kv::image {

Result<DecodedPicture> Decode(std::span<const uint8_t> bytes, DecodeBound bound) {
  // A bad_alloc from the pixel buffer (the limits leave room for 256 MB) is a failed
  // decode, not a crash of the UI thread.
  try {
    switch (SniffImageFormat(bytes)) {
      case ImageFormat::kPng: return DecodePng(bytes, bound);
      case ImageFormat::kWebp: return DecodeWebp(bytes, bound);
      case ImageFormat::kUnknown: break;
    }
  } catch (const std::bad_alloc&) {
    return MakeError("not enough memory to decode the picture");
  }
  if (bytes.empty()) return MakeError("picture is empty (no bytes)");
  return MakeError("picture is in an unknown format (neither PNG nor WebP)");
}

Result<Picture> Decode(std::span<const uint8_t> bytes) {
  auto decoded = Decode(bytes, DecodeBound{});
  if (!decoded) return decoded.error();
  return decoded->picture;
}

}  // namespace kv::image
