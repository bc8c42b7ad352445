#pragma once
// The smallest size the user may give the top-level window, kept in logical pixels and
// turned into physical ones each time the system asks, so it stays right when the window
// moves to a display with another DPI. A work area smaller than that minimum (a small
// screen at a large scale) lowers it to the work area's size: the window may then fill the
// work area instead of reaching past it.
#include <windows.h>

#include <optional>

#include "extensions/windowing/work_area.h"

namespace kv::extensions {

class MinimumSize {
 public:
  // `work_area` answers the work area of the window's display.
  explicit MinimumSize(WorkAreaLookup work_area) : work_area_(work_area) {}

  void Set(std::optional<SIZE> logical) { logical_ = logical; }

  // Answers WM_GETMINMAXINFO for `window` (true: handled, the message's answer is 0).
  // Notes the new DPI a WM_DPICHANGED carries, without handling it: the window is resized
  // right after, and the minimum must already be the new DPI's. Every other message, or
  // no minimum set, is left alone.
  bool OfferMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  UINT DpiOf(HWND window) const;

  WorkAreaLookup work_area_;
  std::optional<SIZE> logical_;
  // The last WM_DPICHANGED's DPI. Wine keeps answering GetDpiForWindow with the DPI the
  // process started with, so the message is the one source that is right everywhere.
  UINT announced_dpi_ = 0;
};

}  // namespace kv::extensions
