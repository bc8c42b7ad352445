#pragma once
// DPI of windows and monitors; 96 is 100 %.
#include <windows.h>

namespace kv::win32 {

UINT MonitorDpi(HMONITOR monitor);
// The DPI the window is drawn at (per-monitor aware), else the system's.
UINT WindowDpi(HWND window);

}  // namespace kv::win32
