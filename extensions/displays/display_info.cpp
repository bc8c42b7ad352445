/*
 * Asks Win32 for the monitors, for the work area around a window and for the cursor position.
 * ListDisplays hands its vector through EnumDisplayMonitors to CollectMonitor, which appends what
 * Describe reads from each monitor. Nothing is cached, so each call queries the system again.
 */
#include "extensions/displays/display_info.h"

#include "extensions/support/wide_text.h"
#include "win32/dpi.h"

namespace kv::extensions {
namespace {

std::optional<DisplayInfo> Describe(HMONITOR monitor, int id) {
  MONITORINFOEXW info{};
  // GetMonitorInfoW tells the EX structure from the plain one by cbSize, so it must be set before
  // the call for szDevice to be filled.
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return std::nullopt;
  DisplayInfo display;
  display.id = id;
  display.name = Utf8FromWide(info.szDevice).value_or(std::string());
  display.bounds = info.rcMonitor;
  display.work_area = info.rcWork;
  display.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  // The effective DPI: what the user's scaling setting makes of the monitor, the system
  // DPI before Windows 8.1. Wine answers the prefix's LogPixels for every monitor.
  display.scale_factor = win32::MonitorDpi(monitor) / 96.0;
  return display;
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM user) {
  auto& displays = *reinterpret_cast<std::vector<DisplayInfo>*>(user);
  // The id is the size before the append, so a monitor that Describe fails on leaves no gap in the
  // numbering.
  if (std::optional<DisplayInfo> display = Describe(monitor, static_cast<int>(displays.size()))) {
    displays.push_back(std::move(*display));
  }
  // FALSE would stop the enumeration, so a skipped monitor must still return TRUE.
  return TRUE;
}

}  // namespace

std::vector<DisplayInfo> ListDisplays() {
  std::vector<DisplayInfo> displays;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&displays));
  return displays;
}

std::optional<RECT> WorkAreaForWindow(HWND window) {
  if (window == nullptr || !IsWindow(window)) return std::nullopt;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) return std::nullopt;
  return info.rcWork;
}

std::optional<POINT> CursorPosition() {
  POINT point{};
  if (!GetCursorPos(&point)) return std::nullopt;
  return point;
}

}  // namespace kv::extensions
