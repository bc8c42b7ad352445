#pragma once
// Finding and bringing forward the window of an instance that already runs.
#include <windows.h>

namespace kv::host {

// Looks for a top-level window of the host's class titled `title`. If found: with
// `forward`, hands it this launch's deep link; then restores it from minimised, keeps it
// maximised or shows it, raises it and makes it the foreground window. True when found.
bool ActivateRunningInstance(const wchar_t* title, bool forward);

}  // namespace kv::host
