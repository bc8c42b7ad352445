#pragma once
// Logical pixels (96 per inch) to a window's physical pixels.
#include <windows.h>

namespace kv::extensions {

// logical × dpi ÷ 96, truncated toward zero. logical in [0, 65535], dpi in [1, 4 × 96 × 8].
constexpr int PhysicalFromLogical(int logical, UINT dpi) {
  return static_cast<int>(static_cast<long long>(logical) * dpi / 96);
}

}  // namespace kv::extensions
