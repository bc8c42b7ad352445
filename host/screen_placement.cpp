#include "host/screen_placement.h"

#include <algorithm>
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
  EnumDisplayMonitors(nullptr, nullptr, &NoteOverlap, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

}  // namespace

POINT PositionInside(const RECT& frame, const RECT& work) {
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  return POINT{std::max(work.left, std::min(frame.left, work.right - width)),
               std::max(work.top, std::min(frame.top, work.bottom - height))};
}

bool MoveBackOnScreen(HWND window) {
  if (IsIconic(window) || IsZoomed(window)) return false;
  RECT frame{};
  if (!GetWindowRect(window, &frame) || OverlapsAnyWorkArea(frame)) return false;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &info)) return false;
  const POINT position = PositionInside(frame, info.rcWork);
  return SetWindowPos(window, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) !=
         FALSE;
}

}  // namespace kv::host
