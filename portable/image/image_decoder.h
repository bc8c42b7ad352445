#pragma once
// The engine's one entry point for turning picture bytes into pixels. The format comes from
// the bytes' signature. Anything that cannot be decoded - unknown format, truncated, corrupt,
// empty or larger than the limits in image_limits.h - is an error value with a readable
// message; nothing here throws or aborts on bad input.
#include <cstdint>
#include <memory>
#include <span>

#include "portable/core/result.h"
#include "portable/image/decode_size.h"
#include "portable/raster/pixel_buffer.h"

namespace kv::image {

// The picture is shared and immutable: callers and the cache hold the same object.
using Picture = std::shared_ptr<const PixelBuffer>;

struct DecodedPicture {
  Picture picture;     // DecodedSize(native, bound) for the bound it was decoded for
  PictureSize native;  // as the file declares it
};

// Decoded no larger than `bound` needs (decode_size.h); the limits apply to the native
// size, whatever the bound.
Result<DecodedPicture> Decode(std::span<const uint8_t> bytes, DecodeBound bound);
// At its native size.
Result<Picture> Decode(std::span<const uint8_t> bytes);

}  // namespace kv::image
