#pragma once
// The DPI of the screen, of a monitor and of a window; 96 is 100 %. Per-monitor DPI came
// with Windows 8.1 (shcore's GetDpiForMonitor), a window's own DPI with Windows 10 1607
// (user32's GetDpiForWindow): both are looked up at run time. Before 8.1 every monitor and
// window has the one system DPI, which is what the fallbacks answer.
//
// Wine (8.0) answers every query with the prefix's one LogPixels value (HKCU\Control
// Panel\Desktop), read when the process starts.
#include <windows.h>

#include "win32/handle_owners.h"
#include "win32/system_library.h"

namespace kv::win32 {

using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR monitor, int type, UINT* x, UINT* y);
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND window);

// The screen's DPI (LOGPIXELSX): the system DPI, which every Windows has.
inline UINT SystemDpi() {
  const ScreenDc screen(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// `query` is GetDpiForMonitor, or null where the system lacks it.
inline UINT MonitorDpi(HMONITOR monitor, GetDpiForMonitorFunction query) {
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: what the user's scaling makes of it
  UINT x = 0, y = 0;
  if (query != nullptr && SUCCEEDED(query(monitor, kEffectiveDpi, &x, &y)) && x > 0) return x;
  return SystemDpi();
}

// shcore is a Known DLL only from Windows 10 on (and not under Wine): loaded from the
// system folder.
inline UINT MonitorDpi(HMONITOR monitor) {
  const UniqueModule shcore = LoadSystemLibrary(L"shcore.dll");
  return MonitorDpi(monitor, SystemFunction<GetDpiForMonitorFunction>(shcore.get(), "GetDpiForMonitor"));
}

// `query` is GetDpiForWindow, or null where the system lacks it; then the window has its
// monitor's DPI, as a per-monitor aware window does on Windows 8.1 (the manifest's
// "true/pm"), or the system DPI before that.
inline UINT WindowDpi(HWND window, GetDpiForWindowFunction query) {
  if (query != nullptr && window != nullptr) {
    if (const UINT dpi = query(window); dpi > 0) return dpi;
  }
  return window != nullptr ? MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)) : SystemDpi();
}

inline UINT WindowDpi(HWND window) {
  static const auto query = LoadedSystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
  return WindowDpi(window, query);
}

}  // namespace kv::win32
