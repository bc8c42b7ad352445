#pragma once
// Whether a WM_DESTROY or WM_NCDESTROY means that the window is really going. The system
// sends both on the window's own thread, after hiding a visible window (a child is hidden
// with its parent). Another process can send either (InSendMessageEx shows it) or post
// it; that destroys nothing, and a window that stays must keep its object and the program
// must not end. A posted one to a window that is hidden anyway cannot be told apart.
#include <windows.h>

namespace kv::win32 {

inline bool IsSystemDestruction(HWND window) {
  return InSendMessageEx(nullptr) == ISMEX_NOSEND && !IsWindowVisible(window);
}

}  // namespace kv::win32
