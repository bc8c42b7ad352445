#pragma once
// The smallest size the user may give the top-level window, kept in logical pixels and
// turned into physical ones each time the system asks, so it stays right when the window
// moves to a display with another DPI.
#include <windows.h>

#include <optional>

namespace kv::extensions {

class MinimumSize {
 public:
  void Set(std::optional<SIZE> logical) { logical_ = logical; }

  // Answers WM_GETMINMAXINFO for `window` (true: handled, the message's answer is 0).
  // Notes the new DPI a WM_DPICHANGED carries, without handling it: the window is resized
  // right after, and the minimum must already be the new DPI's. Every other message, or
  // no minimum set, is left alone.
  bool OfferMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  UINT DpiOf(HWND window) const;

  std::optional<SIZE> logical_;
  // The last WM_DPICHANGED's DPI. Wine keeps answering GetDpiForWindow with the DPI the
  // process started with, so the message is the one source that is right everywhere.
  UINT announced_dpi_ = 0;
};

}  // namespace kv::extensions
