#pragma once
// Keys that stand for what something draws (a command, a clip, a group): every field's
// bits mixed in, so that equal keys with different content would take a 64-bit collision.
// Frame damage compares frames by them and the rasteriser finds kept layers by them.
#include <bit>
#include <cstdint>

#include "portable/raster/color.h"
#include "portable/raster/coverage.h"
#include "portable/raster/geometry.h"

namespace kv {

struct ContentKey {
  uint64_t value = 0xcbf29ce484222325ull;

  void Add(uint64_t v) {
    value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
    value *= 0x100000001b3ull;
  }
  void Add(float v) { Add(uint64_t{std::bit_cast<uint32_t>(v)}); }
  void Add(Color c) { Add(uint64_t{c.argb}); }
  void Add(Point p) {
    Add(p.x);
    Add(p.y);
  }
  void Add(const Rect& r) {
    Add(r.x);
    Add(r.y);
    Add(r.width);
    Add(r.height);
  }
  void Add(const CornerRadii& r) {
    Add(r.topLeft);
    Add(r.topRight);
    Add(r.bottomRight);
    Add(r.bottomLeft);
  }
  void Add(const IntRect& r) {
    Add(uint64_t(uint32_t(r.x0)) << 32 | uint32_t(r.y0));
    Add(uint64_t(uint32_t(r.x1)) << 32 | uint32_t(r.y1));
  }
  void Add(const RoundedShape& s) {
    Add(s.left);
    Add(s.top);
    Add(s.right);
    Add(s.bottom);
    Add(s.radii);
  }
};

}  // namespace kv
