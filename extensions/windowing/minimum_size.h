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

  // Answers WM_GETMINMAXINFO for `window` (true: handled, the message's answer is 0);
  // every other message, or no minimum set, is left alone.
  bool OfferMessage(HWND window, UINT message, LPARAM lparam) const;

 private:
  std::optional<SIZE> logical_;
};

}  // namespace kv::extensions
