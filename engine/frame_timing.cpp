#include "engine/frame_timing.h"

#include "win32/system_library.h"

namespace kv::win32 {

int64_t CounterNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

int64_t CounterFrequency() {
  // Fixed at boot; never zero on Windows XP and later.
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart > 0 ? frequency.QuadPart : 1;
}

std::optional<CompositorTiming> ReadCompositorTiming(CompositionTimingFunction get) {
  if (get == nullptr) return std::nullopt;
  DWM_TIMING_INFO info{};
  info.cbSize = sizeof info;
  // A compositor always knows when it last composed; a report without that time (Wine's
  // stand-in derives its period from the display settings) has no phase worth keeping.
  if (FAILED(get(nullptr, &info)) || info.qpcRefreshPeriod == 0 || info.qpcVBlank == 0) return std::nullopt;
  return CompositorTiming{static_cast<int64_t>(info.qpcRefreshPeriod), static_cast<int64_t>(info.qpcVBlank)};
}

int MonitorRefreshHz(HMONITOR monitor) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return 0;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &mode)) return 0;
  return mode.dmDisplayFrequency > 1 ? static_cast<int>(mode.dmDisplayFrequency) : 0;
}

RefreshSchedule SystemDisplayTiming::Schedule(HWND window, int64_t phase) {
  if (!lookedUp_) {
    lookedUp_ = true;
    dwmapi_ = LoadSystemLibrary(L"dwmapi.dll");
    compositor_ = SystemFunction<CompositionTimingFunction>(dwmapi_.get(), "DwmGetCompositionTimingInfo");
  }
  // MonitorFromWindow is cheap; the display settings are not, so they are read only for a
  // new monitor or after a mode change.
  const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
  if (stale_.exchange(false) || monitor != monitor_) {
    monitor_ = monitor;
    monitorHz_ = MonitorRefreshHz(monitor);
  }
  return ChooseSchedule(ReadCompositorTiming(compositor_), monitorHz_, frequency_, phase);
}

}  // namespace kv::win32
