#pragma once
// Bounds a picture's declared size must meet before any pixel memory is allocated, so a
// hostile or broken header cannot make the decoder ask for gigabytes.
#include <cstdint>
#include <string_view>

#include "portable/core/result.h"

namespace kv::image {

inline constexpr int kMaxImageSide = 16384;                        // pixels per side
inline constexpr uint64_t kMaxImageBytes = uint64_t{256} << 20;    // decoded 32-bit pixels

// Ok when width and height are in 1..kMaxImageSide and width*height*4 <= kMaxImageBytes.
Status CheckDeclaredSize(std::string_view format, int64_t width, int64_t height);

}  // namespace kv::image
