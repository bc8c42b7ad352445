#pragma once
// Logical pixels (96 per inch) to a window's physical pixels.
#include <windows.h>

namespace kv::extensions {

// logical × dpi ÷ 96, truncated toward zero. logical in [0, 65535], dpi in [1, 4 × 96 × 8].
constexpr int PhysicalFromLogical(int logical, UINT dpi) {
  return static_cast<int>(static_cast<long long>(logical) * dpi / 96);
}

// The origin that centres a window of `size` in `area`. A window larger than the area is
// kept at its top-left corner instead of hanging over it, so the caption stays reachable.
constexpr POINT CentredOrigin(const RECT& area, SIZE size) {
  const LONG free_width = (area.right - area.left) - size.cx;
  const LONG free_height = (area.bottom - area.top) - size.cy;
  return POINT{area.left + (free_width > 0 ? free_width / 2 : 0), area.top + (free_height > 0 ? free_height / 2 : 0)};
}

}  // namespace kv::extensions
