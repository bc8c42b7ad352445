#pragma once
// The pixels a drawing command may touch, as frame damage and group layers bound it.
#include "portable/raster/coverage.h"
#include "portable/raster/display_list_cursor.h"

namespace kv {

// The device pixels the cursor's command may touch before clipping; empty for the pushes
// and pops, which draw nothing themselves, and for commands the rasteriser skips. Edges
// are a pixel wider than what is drawn: group layers are sized by these bounds, and a
// scaled layer's edge is sampled with that clear margin.
IntRect CommandBounds(const DisplayListCursor& at);

}  // namespace kv
