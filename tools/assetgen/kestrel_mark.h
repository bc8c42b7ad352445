// The program's mark: a red rounded tile carrying a white "K" drawn as a kestrel's swept
// wing (the upper arm, with primary-feather notches) and tail (the lower leg).
//
// The design lives on a 256-unit square. Each size is drawn from the outlines again rather
// than scaled from a large picture: below 32 px the lean is dropped, the strokes grow bolder,
// the feather notches go and the stem is put on whole pixels, so the letter stays crisp.
#pragma once

#include "tools/assetgen/sheet.h"

namespace kv::assetgen {

inline constexpr std::uint32_t kBrandRed = 0xFFD92328;

// A size x size sheet with the mark on a transparent background. size 16..1024.
Sheet draw_kestrel_mark(int size);

}  // namespace kv::assetgen
