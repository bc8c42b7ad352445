#pragma once
// What a test sees of the program's windows from outside: the top-level windows of the
// host's class.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kv::e2e {

inline constexpr wchar_t kHostTitle[] = L"Kestrov VPN";
inline constexpr wchar_t kUiTitle[] = L"Кестров VPN · Preview";

struct HostWindow {
  HWND handle = nullptr;
  DWORD process = 0;
  bool visible = false;
  std::wstring title;
};

// Every top-level window of the host's class on the desktop, hidden ones included.
std::vector<HostWindow> HostWindows();

// The first visible window of the host's class that `process` owns, polled for until
// `milliseconds` pass (null then).
HWND ShownWindowOf(DWORD process, DWORD milliseconds);

// Those of them that belong to `process`.
std::vector<HostWindow> HostWindowsOf(DWORD process);

// Polls every millisecond until `done` says so or `milliseconds` pass; handles this
// thread's messages meanwhile (a test window may need them). True when `done` did.
bool PollUntil(const std::function<bool()>& done, DWORD milliseconds);

RECT OuterRect(HWND window);
RECT WorkAreaOf(HWND window);
// The effective DPI of the monitor that holds `window` (another process's window: Wine 8
// answers GetDpiForWindow for those with 96 whatever the scale).
UINT MonitorDpiOf(HWND window);

}  // namespace kv::e2e
