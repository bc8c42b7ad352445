#include "extensions/windowing/minimum_size.h"

#include "extensions/windowing/logical_size.h"

namespace kv::extensions {

bool MinimumSize::OfferMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DPICHANGED) {
    // The X and Y DPI are the same for Windows' own monitors; zero would be no DPI at all.
    if (const UINT dpi = LOWORD(wparam); dpi != 0) announced_dpi_ = dpi;
    return false;
  }
  if (message != WM_GETMINMAXINFO || !logical_ || lparam == 0) return false;
  // The system fills the structure with its defaults before sending; we raise only the
  // minimum track size and keep the rest.
  auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
  const UINT dpi = DpiOf(window);
  info->ptMinTrackSize.x = PhysicalFromLogical(logical_->cx, dpi);
  info->ptMinTrackSize.y = PhysicalFromLogical(logical_->cy, dpi);
  return true;
}

UINT MinimumSize::DpiOf(HWND window) const {
  if (announced_dpi_ != 0) return announced_dpi_;
  const UINT dpi = GetDpiForWindow(window);
  return dpi == 0 ? USER_DEFAULT_SCREEN_DPI : dpi;
}

}  // namespace kv::extensions
