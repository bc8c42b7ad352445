#include "extensions/windowing/minimum_size.h"

#include "extensions/windowing/logical_size.h"
#include "win32/dpi.h"
#include "win32/dpi_change.h"
#include "win32/message_memory.h"

namespace kv::extensions {

bool MinimumSize::OfferMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DPICHANGED) {
    // Only the system's: anything another thread or process sends changes nothing.
    if (const auto change = win32::SystemDpiChange(wparam, lparam)) announced_dpi_ = change->dpi;
    return false;
  }
  if (message != WM_GETMINMAXINFO || !logical_ || lparam == 0) return false;
  // The system fills the structure with its defaults before sending; we raise only the
  // minimum track size and keep the rest. It refuses to post this message and copies
  // the structure for a sender in another process; the check is for anything else.
  auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
  if (!win32::IsWritableMemory(info, sizeof *info)) return false;
  const UINT dpi = DpiOf(window);
  SIZE minimum{PhysicalFromLogical(logical_->cx, dpi), PhysicalFromLogical(logical_->cy, dpi)};
  // The work area of the display the window is on: when the DPI changes, the system has
  // moved the window onto the new display before it says so.
  RECT work{};
  if (work_area_ != nullptr && work_area_(window, &work) != 0 && !IsRectEmpty(&work)) {
    minimum = FittedSize(minimum, work);
  }
  info->ptMinTrackSize.x = minimum.cx;
  info->ptMinTrackSize.y = minimum.cy;
  return true;
}

UINT MinimumSize::DpiOf(HWND window) const {
  return announced_dpi_ != 0 ? announced_dpi_ : win32::WindowDpi(window);
}

}  // namespace kv::extensions
