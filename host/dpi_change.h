#pragma once
// What a WM_DPICHANGED asks of the top-level window, read defensively: the system sends
// it on the window's own thread with the new DPI in both words of wparam and a pointer
// to a suggested window rectangle in lparam, but another process can post or send the
// same message with anything in them.
#include <windows.h>

#include <optional>

namespace kv::host {

// The suggested rectangle, or nothing when the message cannot be the system's (sent from
// another thread, a DPI out of range, a pointer to no readable memory) or the rectangle is
// empty, inverted or on no monitor. It keeps the window's logical size at the new DPI,
// which need not fit the monitor: fitting it is the caller's.
std::optional<RECT> SuggestedDpiRect(WPARAM wparam, LPARAM lparam);

// Whether `suggested` can be a window's rectangle on `screen` (the bounds of all monitors):
// neither empty nor inverted, and not wholly outside `screen`.
bool OnScreen(const RECT& suggested, const RECT& screen);

}  // namespace kv::host
