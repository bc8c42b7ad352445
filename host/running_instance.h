#pragma once
// Finding and bringing forward the window of an instance that already runs. Only windows
// of the host's own class are ever looked at or touched.
#include <windows.h>

namespace kv::host {

// The top-level window of the host's class titled `title`, or of any title when `title`
// is null (the UI retitles the window once it is ready). Null when there is none.
HWND FindRunningWindow(const wchar_t* title);

// With `forward`, hands `window` this launch's deep link; then restores it from
// minimised, keeps it maximised or shows it, raises it and makes it the foreground window.
void BringForward(HWND window, bool forward);

// FindRunningWindow(title), then BringForward. True when a window was found.
bool ActivateRunningInstance(const wchar_t* title, bool forward);

}  // namespace kv::host
