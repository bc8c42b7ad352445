#pragma once
// A key for what a command draws, so frames can be compared and layers found again.
#include <cstdint>

#include "portable/raster/display_list_cursor.h"

namespace kv {

// Everything the pixels of the cursor's command depend on at one scale, but the clips
// around it: its record, the side data it names (pictures by address, as they are kept
// alive while keyed; glyph sources by identity) and the translation.
uint64_t CommandKey(const DisplayListCursor& at);

}  // namespace kv
