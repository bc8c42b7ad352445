#pragma once
// What a WM_DPICHANGED asks of the top-level window, read defensively: the system sends
// it on the window's own thread with the new DPI in both words of wparam and a pointer
// to a suggested window rectangle in lparam, but another process can post or send the
// same message with anything in them.
#include <windows.h>

#include <optional>

namespace kv::host {

// The suggested rectangle fitted to the screen, or nothing when the message cannot be
// the system's (sent from another thread, a DPI out of range, a pointer to no readable
// memory) or the rectangle is empty, inverted or on no monitor.
std::optional<RECT> SuggestedDpiRect(WPARAM wparam, LPARAM lparam);

// `suggested` with its width and height cut to `screen`'s (the bounds of all monitors),
// or nothing when it is empty, inverted or lies wholly outside `screen`.
std::optional<RECT> FitToScreen(const RECT& suggested, const RECT& screen);

}  // namespace kv::host
