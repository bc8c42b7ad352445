#pragma once
// Bounds a picture's declared size must meet before any pixel memory is allocated, so a
// hostile or broken header cannot make the decoder ask for gigabytes.
#include <cstdint>
#include <string_view>

#include "portable/core/result.h"

namespace kv::image {

// Derived from the largest picture the UI shows: the content column is at most 1000
// logical pixels wide, 2000 physical at 200 % (the hero picture is 2000 x 750). A picture
// needs no more than that to look sharp, so a side is bounded by twice that width and the
// pixels by a 2000 x 2000 square (16 MB decoded); anything larger is damage, refused
// before pixel memory is allocated.
inline constexpr int kLargestShownSide = 2000;
inline constexpr int kMaxImageSide = 2 * kLargestShownSide;                                    // pixels per side
inline constexpr uint64_t kMaxImageBytes = uint64_t{kLargestShownSide} * kLargestShownSide * 4;  // decoded 32-bit

// Ok when width and height are in 1..kMaxImageSide and width*height*4 <= kMaxImageBytes.
Status CheckDeclaredSize(std::string_view format, int64_t width, int64_t height);

}  // namespace kv::image
