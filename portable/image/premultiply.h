#pragma once
// Straight-alpha 8-bit pixels into the engine's premultiplied 0xAARRGGBB (pixel_buffer.h).
// Every decoder goes through these, so both formats round alike: c * a / 255 to nearest.
#include <cstdint>

#include "portable/raster/pixel_buffer.h"

namespace kv::image {

// `rgba`: width*height pixels as bytes R, G, B, A (what the PNG decoder gives).
void PremultiplyFromRgba(const uint8_t* rgba, PixelView out);

// In place: `pixels` hold straight B, G, R, A bytes (a little-endian 0xAARRGGBB word).
void PremultiplyInPlace(PixelView pixels);

}  // namespace kv::image
