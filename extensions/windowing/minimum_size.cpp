#include "extensions/windowing/minimum_size.h"

#include "extensions/support/message_memory.h"
#include "extensions/windowing/logical_size.h"

namespace kv::extensions {

bool MinimumSize::OfferMessage(HWND window, UINT message, LPARAM lparam) const {
  if (message != WM_GETMINMAXINFO || !logical_) return false;
  // The system fills the structure with its defaults before sending; we raise only the
  // minimum track size and keep the rest. It refuses to post this message and copies
  // the structure for a sender in another process; the check is for anything else.
  auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
  if (!IsWritableMemory(info, sizeof *info)) return false;
  const UINT dpi = GetDpiForWindow(window);
  info->ptMinTrackSize.x = PhysicalFromLogical(logical_->cx, dpi == 0 ? 96 : dpi);
  info->ptMinTrackSize.y = PhysicalFromLogical(logical_->cy, dpi == 0 ? 96 : dpi);
  return true;
}

}  // namespace kv::extensions
