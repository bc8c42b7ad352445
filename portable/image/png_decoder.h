#pragma once
// PNG bytes to a premultiplied picture (any bit depth and colour type the format allows;
// 16-bit channels are reduced to 8). The whole picture is decoded, then shrunk by area to
// the size the bound asks for.
#include <cstdint>
#include <span>

#include "portable/core/result.h"
#include "portable/image/image_decoder.h"

namespace kv::image {

Result<DecodedPicture> DecodePng(std::span<const uint8_t> bytes, DecodeBound bound);

}  // namespace kv::image
