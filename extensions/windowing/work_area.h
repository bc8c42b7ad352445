#pragma once
// The window and the work area of its display (the screen without the taskbar and docked
// bars), in physical pixels: a window must fit in it, frame included, or its controls may
// lie where the user cannot reach them.
#include <windows.h>

#include <algorithm>

namespace kv::extensions {

// The work area of the display holding a window (screen retrieval answers it); nonzero
// on success.
using WorkAreaLookup = int (*)(HWND window, RECT* work_area);

// `size`, cut on each side to the work area's.
constexpr SIZE FittedSize(SIZE size, const RECT& work) {
  return SIZE{std::min(size.cx, work.right - work.left), std::min(size.cy, work.bottom - work.top)};
}

// The frame of `size`, fitted to `work` and centred in it; odd leftovers round down.
constexpr RECT CentredFrame(const RECT& work, SIZE size) {
  const SIZE fitted = FittedSize(size, work);
  const LONG left = work.left + (work.right - work.left - fitted.cx) / 2;
  const LONG top = work.top + (work.bottom - work.top - fitted.cy) / 2;
  return RECT{left, top, left + fitted.cx, top + fitted.cy};
}

}  // namespace kv::extensions
