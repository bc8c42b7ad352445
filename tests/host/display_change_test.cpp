// A real change of the display mode, inside a Wine virtual desktop (see
// run_in_virtual_desktop.sh): the screen shrinks under a window at its right edge, the
// system tells every top-level window, and the host window comes back into view.
#include <gtest/gtest.h>

#include "host/win32_window.h"

namespace kv::host {
namespace {

bool SetMode(DWORD width, DWORD height) {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL;
}

void Pump(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (GetTickCount64() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

TEST(DisplayChange, AWindowTheSmallerScreenLeavesOutComesBack) {
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1600) << "not inside the 1600 × 900 virtual desktop";
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv display mode", {10, 10}, {400, 300}));
  const HWND handle = window.Handle();
  ShowWindow(handle, SW_SHOWNORMAL);
  SetWindowPos(handle, nullptr, 1150, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT before{};
  GetWindowRect(handle, &before);

  ASSERT_TRUE(SetMode(1024, 768));
  Pump(500);
  RECT after{};
  GetWindowRect(handle, &after);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), &monitor);
  EXPECT_TRUE(SetMode(1600, 900));

  EXPECT_EQ(monitor.rcWork.right, 1024) << "the mode did not change";
  EXPECT_EQ(after.right, monitor.rcWork.right);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

}  // namespace
}  // namespace kv::host
