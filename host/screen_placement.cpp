/*
 * Checks a window's rectangle against the monitors' work areas and changes the window only if it
 * needs it. KeepOnScreen drives the rest: WorkAreaNearest supplies the target, FitInWorkArea cuts
 * an oversized frame, and PositionInside is consulted only if the result overlaps no work area.
 * The helpers just compute rectangles, so one SetWindowPos at the end applies size and position
 * together.
 */
#include "host/screen_placement.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kv::host {
namespace {

BOOL CALLBACK NoteOverlap(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* search = reinterpret_cast<std::pair<RECT, bool>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  RECT overlap{};
  if (GetMonitorInfoW(monitor, &info) && IntersectRect(&overlap, &search->first, &info.rcWork)) {
    search->second = true;
    return FALSE;  // one is enough
  }
  return TRUE;
}

bool OverlapsAnyWorkArea(const RECT& frame) {
  std::pair<RECT, bool> search{frame, false};
  // The answer is read from the pair, not from the return value: stopping early makes
  // EnumDisplayMonitors return FALSE as well.
  EnumDisplayMonitors(nullptr, nullptr, &NoteOverlap, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

}  // namespace

RECT FitInWorkArea(const RECT& frame, const RECT& work) {
  // 64-bit: a rectangle from a message may span the whole int range.
  const int64_t width = int64_t{frame.right} - frame.left;
  const int64_t height = int64_t{frame.bottom} - frame.top;
  const LONG work_width = work.right - work.left;
  const LONG work_height = work.bottom - work.top;
  if (width <= work_width && height <= work_height) return frame;
  const LONG fitted_width = static_cast<LONG>(std::min<int64_t>(width, work_width));
  const LONG fitted_height = static_cast<LONG>(std::min<int64_t>(height, work_height));
  // Both axes are centred even if only one was cut: 1575 x 1230 in a 1920 x 1040 area at 0,0
  // becomes 1575 x 1040 at left 172, top 0.
  const LONG left = work.left + (work_width - fitted_width) / 2;
  const LONG top = work.top + (work_height - fitted_height) / 2;
  return RECT{left, top, left + fitted_width, top + fitted_height};
}

RECT WorkAreaNearest(const RECT& frame) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &info)) return RECT{};
  return info.rcWork;
}

POINT PositionInside(const RECT& frame, const RECT& work) {
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  // The outer max lets the left and top edges win when the window is too large. Otherwise, a frame
  // 800 wide at left 2000 in an area ending at 1920 moves to 1120.
  return POINT{std::max(work.left, std::min(frame.left, work.right - width)),
               std::max(work.top, std::min(frame.top, work.bottom - height))};
}

bool KeepOnScreen(HWND window) {
  if (IsIconic(window) || IsZoomed(window)) return false;
  RECT frame{};
  if (!GetWindowRect(window, &frame)) return false;
  const RECT work = WorkAreaNearest(frame);
  if (IsRectEmpty(&work)) return false;
  RECT placed = FitInWorkArea(frame, work);
  if (!OverlapsAnyWorkArea(placed)) {
    const POINT position = PositionInside(placed, work);
    OffsetRect(&placed, position.x - placed.left, position.y - placed.top);
  }
  // An unchanged rectangle counts as not moved, and the window gets no needless SetWindowPos.
  if (EqualRect(&placed, &frame)) return false;
  return SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                      SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace kv::host
