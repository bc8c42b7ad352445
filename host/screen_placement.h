#pragma once
// Keeping the top-level window within reach on its monitor: a window larger than the
// monitor's work area (a DPI change, a resolution lowered) is made to fit and centred there,
// and a window left outside every work area (a monitor unplugged) is moved back onto the
// nearest one.
#include <windows.h>

namespace kv::host {

// `frame` itself when it fits in `work` on both sides; otherwise cut to the work area's size
// on the sides where it does not fit and centred in `work` (odd leftovers round down).
RECT FitInWorkArea(const RECT& frame, const RECT& work);

// The work area of the monitor nearest to `frame`; empty when the system cannot say.
RECT WorkAreaNearest(const RECT& frame);

// The top-left corner that puts a window of `frame` inside `work`, keeping its size and
// moving it as little as possible; a window larger than the area keeps the area's
// top-left corner in view, so its caption stays reachable.
POINT PositionInside(const RECT& frame, const RECT& work);

// After a display change: fits `window` to the work area of its nearest monitor
// (FitInWorkArea), then moves it onto that work area when it overlaps none. Minimised and
// maximised windows are left to the system. True when it moved or shrank.
bool KeepOnScreen(HWND window);

}  // namespace kv::host
