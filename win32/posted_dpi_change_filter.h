#pragma once
// The system sends WM_DPICHANGED; it never posts it. A posted one comes from another
// process, and its lparam may even point at a plausible rectangle in our own memory (any
// process of the user can write one there), which SystemDpiChange (dpi_change.h) cannot
// tell from the system's. While this filter lives, every WM_DPICHANGED taken from this
// thread's queue becomes WM_NULL before anyone sees it: in our message loop and in the
// system's modal loops (moving, sizing, message boxes) alike, since the hook sees every
// GetMessage and PeekMessage of the thread. Sent messages do not pass through the queue.
#include <windows.h>

#include "win32/handle_owners.h"

namespace kv::win32 {

class PostedDpiChangeFilter {
 public:
  PostedDpiChangeFilter()
      : hook_(SetWindowsHookExW(WH_GETMESSAGE, &Filter, nullptr, GetCurrentThreadId())) {}
  PostedDpiChangeFilter(const PostedDpiChangeFilter&) = delete;
  PostedDpiChangeFilter& operator=(const PostedDpiChangeFilter&) = delete;

  bool active() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK Filter(int code, WPARAM removal, LPARAM lparam) {
    if (code == HC_ACTION) {
      auto* message = reinterpret_cast<MSG*>(lparam);
      if (message->message == WM_DPICHANGED) *message = MSG{message->hwnd, WM_NULL, 0, 0, message->time, message->pt};
    }
    return CallNextHookEx(nullptr, code, removal, lparam);
  }

  UniqueHook hook_;
};

}  // namespace kv::win32
