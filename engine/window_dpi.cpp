#include "engine/window_dpi.h"

#include "win32/handle_owners.h"
#include "win32/system_library.h"

namespace kv::win32 {
namespace {

// shcore's GetDpiForMonitor (Windows 8.1) and user32's GetDpiForWindow (Windows 10 1607)
// are looked up at run time, so the DLL loads on older systems too.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

UINT SystemDpi() {
  const ScreenDc screen(nullptr);
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

// Wine (8.0) answers every monitor with the prefix's one LogPixels value, read when the
// process starts.
UINT MonitorDpi(HMONITOR monitor) {
  const auto shcore = LoadSystemLibrary(L"shcore.dll");
  if (auto query = SystemFunction<GetDpiForMonitorFunction>(shcore.get(), "GetDpiForMonitor")) {
    UINT x = 0, y = 0;
    if (SUCCEEDED(query(monitor, kEffectiveDpi, &x, &y)) && x > 0) return x;
  }
  return SystemDpi();
}

UINT WindowDpi(HWND window) {
  // user32 is loaded in every GUI process; GetModuleHandle takes no reference.
  static const auto query = SystemFunction<GetDpiForWindowFunction>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
  if (query != nullptr && window != nullptr) {
    if (const UINT dpi = query(window); dpi > 0) return dpi;
  }
  return SystemDpi();
}

}  // namespace kv::win32
