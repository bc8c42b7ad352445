// In-memory encodings of finished sheets.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/sheet.h"

namespace kv::assetgen {

using Bytes = std::vector<std::uint8_t>;

// PNG with straight alpha (RGBA, 8 bits per channel).
Bytes encode_png(const Sheet& sheet);

// Lossy WebP of an opaque sheet; quality 0..100. Empty on encoder failure.
Bytes encode_webp(const Sheet& sheet, float quality);

// An icon file holding every sheet (square, 1..256 px, distinct sizes). The 256 px image is
// stored as PNG, the smaller ones as 32-bit bitmaps, which every icon reader understands.
Bytes encode_ico(const std::vector<Sheet>& sheets);

}  // namespace kv::assetgen
