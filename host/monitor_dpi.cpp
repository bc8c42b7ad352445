#include "host/monitor_dpi.h"

#include "win32/handle_owners.h"
#include "win32/system_library.h"

namespace kv::host {
namespace {

// shcore's GetDpiForMonitor; type 0 is MDT_EFFECTIVE_DPI. Windows 8.1 and later only, so
// it is looked up at run time.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;

UINT ScreenDpi() {
  const win32::ScreenDc screen(nullptr);
  if (!screen) return USER_DEFAULT_SCREEN_DPI;
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSX);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// Wine (8.0) answers both queries with the prefix's one system DPI, HKCU\Control Panel\Desktop
// "LogPixels", read once when a process starts, whatever the process's DPI awareness.
UINT SystemMonitorDpi(HMONITOR monitor) {
  const auto shcore = win32::LoadSystemLibrary(L"shcore.dll");
  if (auto query = win32::SystemFunction<GetDpiForMonitorFunction>(shcore.get(), "GetDpiForMonitor")) {
    UINT x = 0, y = 0;
    if (SUCCEEDED(query(monitor, kEffectiveDpi, &x, &y)) && x > 0) return x;
  }
  return ScreenDpi();
}

MonitorDpiSource source = &SystemMonitorDpi;

}  // namespace

UINT MonitorDpi(HMONITOR monitor) { return source(monitor); }

void SetMonitorDpiSource(MonitorDpiSource replacement) { source = replacement ? replacement : &SystemMonitorDpi; }

}  // namespace kv::host
