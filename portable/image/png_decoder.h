#pragma once
// PNG bytes to a premultiplied picture (any bit depth and colour type the format allows;
// 16-bit channels are reduced to 8).
#include <cstdint>
#include <memory>
#include <span>

#include "portable/core/result.h"
#include "portable/raster/pixel_buffer.h"

namespace kv::image {

Result<std::shared_ptr<const PixelBuffer>> DecodePng(std::span<const uint8_t> bytes);

}  // namespace kv::image
