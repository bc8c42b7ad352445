#pragma once
// WebP bytes (lossy or lossless, with or without alpha; still pictures only) to a
// premultiplied picture.
#include <cstdint>
#include <memory>
#include <span>

#include "portable/core/result.h"
#include "portable/raster/pixel_buffer.h"

namespace kv::image {

Result<std::shared_ptr<const PixelBuffer>> DecodeWebp(std::span<const uint8_t> bytes);

}  // namespace kv::image
