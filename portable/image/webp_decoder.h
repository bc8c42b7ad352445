#pragma once
// WebP bytes (lossy or lossless, with or without alpha; still pictures only) to a
// premultiplied picture. A smaller size than the native one is decoded directly, the
// decoder averaging areas as it scales.
#include <cstdint>
#include <span>

#include "portable/core/result.h"
#include "portable/image/image_decoder.h"

namespace kv::image {

Result<DecodedPicture> DecodeWebp(std::span<const uint8_t> bytes, DecodeBound bound);

}  // namespace kv::image
