/*
 * Finds the program's top-level windows from outside by enumerating the desktop and filtering on
 * window class, then on process, and waits for conditions by polling. Each query enumerates
 * afresh, so its result is a snapshot whose handles can go stale.
 */
#include "tests/e2e/host_windows.h"

#include <shellscalingapi.h>

#include "host/window_class_name.h"

namespace kv::e2e {
namespace {

BOOL CALLBACK CollectHostWindow(HWND window, LPARAM list) {
  wchar_t class_name[64] = {};
  GetClassNameW(window, class_name, 64);
  // TRUE continues the enumeration; FALSE would end it at the first foreign window.
  if (std::wstring(class_name) != host::kWindowClassName) return TRUE;
  HostWindow found;
  found.handle = window;
  GetWindowThreadProcessId(window, &found.process);
  found.visible = IsWindowVisible(window) != FALSE;
  wchar_t title[256] = {};
  // Read after the visibility: the program retitles its window before it shows it, so a
  // window seen visible already bears its final title. For another process's window
  // GetWindowTextW reads the stored title without asking the (possibly busy) program.
  GetWindowTextW(window, title, 256);
  found.title = title;
  reinterpret_cast<std::vector<HostWindow>*>(list)->push_back(found);
  return TRUE;
}

}  // namespace

std::vector<HostWindow> HostWindows() {
  std::vector<HostWindow> windows;
  EnumWindows(&CollectHostWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

HWND ShownWindowOf(DWORD process, DWORD milliseconds) {
  HWND shown = nullptr;
  PollUntil(
      [&] {
        for (const HostWindow& window : HostWindows()) {
          // With several visible windows, the last one enumerated wins.
          if (window.process == process && window.visible) shown = window.handle;
        }
        return shown != nullptr;
      },
      milliseconds);
  return shown;
}

std::vector<HostWindow> HostWindowsOf(DWORD process) {
  std::vector<HostWindow> windows = HostWindows();
  std::erase_if(windows, [&](const HostWindow& w) { return w.process != process; });
  return windows;
}

// The condition is tested before the clock, so it runs at least once even with 0 milliseconds, and
// a slow one can overrun the limit.
bool PollUntil(const std::function<bool()>& done, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    MSG message;
    // Keeps the calling thread's own windows responsive during the wait.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Sleeps about 1 ms, less if a message arrives, instead of spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

RECT OuterRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT WorkAreaOf(HWND window) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is set.
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

UINT MonitorDpiOf(HWND window) {
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  if (FAILED(GetDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y))) {
    // 0 marks failure; a real value is 96 at 100% scaling.
    return 0;
  }
  return dpi_x;
}

}  // namespace kv::e2e
