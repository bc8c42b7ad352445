#pragma once
// Pixel buffers out as PNG files.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "portable/core/result.h"
#include "portable/raster/pixel_buffer.h"

namespace kv {

// PNG bytes of `pixels` as 8-bit R, G, B, A with straight alpha.
Result<std::vector<uint8_t>> EncodePng(ConstPixelView pixels);
// Writes EncodePng's bytes to `path`, replacing the file.
Status WritePng(ConstPixelView pixels, const std::filesystem::path& path);

}  // namespace kv
