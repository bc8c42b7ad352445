#include "extensions/windowing/window_preparation.h"

#include "extensions/windowing/logical_size.h"
#include "win32/dpi.h"

namespace kv::extensions {
namespace {

// A window minimised from the maximised state restores to maximised, so it may take two
// steps to reach the normal state. A hidden window is hidden again afterwards: showing
// it is the UI's separate request.
void LeaveMinimisedAndMaximised(HWND window) {
  const bool was_visible = IsWindowVisible(window) != FALSE;
  bool changed = false;
  for (int step = 0; step < 2 && (IsIconic(window) || IsZoomed(window)); ++step) {
    ShowWindow(window, SW_RESTORE);
    changed = true;
  }
  if (changed && !was_visible) ShowWindow(window, SW_HIDE);
}

}  // namespace

bool PrepareWindow(HWND window, const WindowOptions& options, WorkAreaLookup work_area, MinimumSize& minimum) {
  if (window == nullptr || !IsWindow(window)) return false;
  LeaveMinimisedAndMaximised(window);

  constexpr UINT kKeepOrder = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  // The display the window opens on: the size is fitted to its work area, and centring
  // places the window there, even if the new size has it reach onto another display.
  RECT area{};
  if ((options.size || options.centre) && (work_area == nullptr || !work_area(window, &area) || IsRectEmpty(&area))) {
    return false;
  }
  if (options.size) {
    const UINT dpi = win32::WindowDpi(window);
    const SIZE wanted{PhysicalFromLogical(options.size->cx, dpi), PhysicalFromLogical(options.size->cy, dpi)};
    const SIZE fitted = FittedSize(wanted, area);
    if (!SetWindowPos(window, nullptr, 0, 0, fitted.cx, fitted.cy, kKeepOrder | SWP_NOMOVE)) return false;
  }
  if (options.centre) {
    // The frame as the system made it: it keeps a window within its own limits.
    RECT frame{};
    if (!GetWindowRect(window, &frame)) return false;
    const RECT placed = CentredFrame(area, SIZE{frame.right - frame.left, frame.bottom - frame.top});
    if (!SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                      kKeepOrder)) {
      return false;
    }
  }
  if (options.minimum_size) minimum.Set(options.minimum_size);
  if (options.title && !SetWindowTextW(window, options.title->c_str())) return false;
  return true;
}

bool ShowTopLevelWindow(HWND window, bool inactive) {
  if (window == nullptr || !IsWindow(window)) return false;
  if (inactive) {
    // SW_SHOWNOACTIVATE brings a minimised window back as well, without activating it.
    ShowWindow(window, IsIconic(window) ? SW_SHOWNOACTIVATE : SW_SHOWNA);
    return true;
  }
  ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
  // Windows grants the foreground only to a process allowed to take it (the one the
  // user just started is); otherwise the taskbar button flashes. Not a failure.
  SetForegroundWindow(window);
  return true;
}

bool FocusTopLevelWindow(HWND window, HWND view) {
  if (window == nullptr || !IsWindow(window)) return false;
  SetForegroundWindow(window);
  // SetFocus works only for a window of the calling thread: the view is the host's.
  if (view != nullptr && IsWindow(view)) SetFocus(view);
  return true;
}

}  // namespace kv::extensions
