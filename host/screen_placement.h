#pragma once
// Keeping the top-level window reachable when the displays change: a window left outside
// every monitor's work area (a monitor unplugged, a resolution lowered) is moved back
// onto the nearest one.
#include <windows.h>

namespace kv::host {

// The top-left corner that puts a window of `frame` inside `work`, keeping its size and
// moving it as little as possible; a window larger than the area keeps the area's
// top-left corner in view, so its caption stays reachable.
POINT PositionInside(const RECT& frame, const RECT& work);

// Moves `window` onto the work area of the monitor nearest to it when it overlaps none.
// Minimised and maximised windows are left to the system. True when it moved.
bool MoveBackOnScreen(HWND window);

}  // namespace kv::host
