#pragma once
// The engine's one entry point for turning picture bytes into pixels. The format comes from
// the bytes' signature. Anything that cannot be decoded - unknown format, truncated, corrupt,
// empty or larger than the limits in image_limits.h - is an error value with a readable
// message; nothing here throws or aborts on bad input.
#include <cstdint>
#include <memory>
#include <span>

#include "portable/core/result.h"
#include "portable/raster/pixel_buffer.h"

namespace kv::image {

// The picture is shared and immutable: callers and the cache hold the same object.
using Picture = std::shared_ptr<const PixelBuffer>;

Result<Picture> Decode(std::span<const uint8_t> bytes);

}  // namespace kv::image
