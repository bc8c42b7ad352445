#pragma once
// A group's layer as the rasteriser draws it and frame damage bounds it.
#include <cstdint>

#include "portable/raster/coverage.h"
#include "portable/raster/display_list_cursor.h"

namespace kv {

struct GroupExtent {
  IntRect bounds;          // the device pixels its commands may touch (before clipping)
  uint64_t key = 0;        // everything they draw at this scale, but the group's own push
  bool cacheable = false;  // it has its pop and leaves the clips and translation as it found them
};

// The group the push `at` stands on opens. A scaled group inside reaches beyond what it
// holds, so a group holding one is everywhere and never cacheable.
GroupExtent MeasureGroup(const DisplayListCursor& at);

}  // namespace kv
