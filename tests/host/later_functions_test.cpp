// What the program does where Windows lacks a function later than Windows 7 SP1: each
// fallback taken through the seam that receives the lookup's result, so that it runs
// under Wine, which has every function. Run at 96 and at 144 DPI: a fallback to a fixed
// 96 instead of the system DPI shows at 144.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/dll_search.h"
#include "host/startup_trace.h"
#include "win32/dpi.h"
#include "win32/system_library.h"

namespace kv::host {
namespace {

UINT ScreenLogPixels() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

HRESULT WINAPI Answers144(HMONITOR, int, UINT* x, UINT* y) {
  *x = *y = 144;
  return S_OK;
}
HRESULT WINAPI Fails(HMONITOR, int, UINT*, UINT*) { return E_INVALIDARG; }
UINT WINAPI WindowAt120(HWND) { return 120; }
UINT WINAPI NoWindowDpi(HWND) { return 0; }

// Before Windows 8.1 every monitor has the system DPI; before Windows 10 1607 a window has
// its monitor's.
TEST(LaterFunctions, DpiWithoutThePerMonitorFunctionsIsTheSystems) {
  const HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  const UINT system = ScreenLogPixels();
  EXPECT_EQ(win32::SystemDpi(), system);
  EXPECT_EQ(win32::MonitorDpi(monitor, nullptr), system);
  EXPECT_EQ(win32::MonitorDpi(monitor, &Fails), system);
  EXPECT_EQ(win32::MonitorDpi(monitor, &Answers144), 144u);

  const HWND window = CreateWindowExW(0, L"STATIC", L"kv dpi", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  const UINT its_monitor = win32::MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
  EXPECT_EQ(win32::WindowDpi(window, nullptr), its_monitor);
  EXPECT_EQ(win32::WindowDpi(window, &NoWindowDpi), its_monitor);
  EXPECT_EQ(win32::WindowDpi(window, &WindowAt120), 120u);
  EXPECT_EQ(win32::WindowDpi(nullptr, &WindowAt120), system);
  DestroyWindow(window);
}

// Without the system-folder search flag (Windows 7 without update KB2533623) a system DLL is
// named by its full path, and it still comes from the system folder.
TEST(LaterFunctions, SystemLibrariesWithoutTheSearchFlagComeByFullPath) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::wstring expected = std::wstring(folder, length) + L"\\dwmapi.dll";
  EXPECT_EQ(win32::SystemFolderPath(L"dwmapi.dll"), expected);
  for (const bool search_flags : {false, true}) {
    const win32::UniqueModule dwmapi = win32::LoadSystemLibrary(L"dwmapi.dll", search_flags);
    ASSERT_TRUE(dwmapi) << search_flags;
    wchar_t loaded[MAX_PATH];
    const DWORD size = GetModuleFileNameW(dwmapi.get(), loaded, MAX_PATH);
    EXPECT_EQ(_wcsicmp(std::wstring(loaded, size).c_str(), expected.c_str()), 0) << search_flags;
  }
  EXPECT_FALSE(win32::LoadSystemLibrary(L"kv-no-such-library.dll", false));
}

DWORD restricted_with = 0;
BOOL WINAPI AcceptsRestriction(DWORD flags) {
  restricted_with = flags;
  return TRUE;
}
BOOL WINAPI RefusesRestriction(DWORD flags) {
  restricted_with = flags;
  return FALSE;
}

TEST(LaterFunctions, DllSearchWithoutSetDefaultDllDirectoriesDropsTheCurrentFolder) {
  EXPECT_EQ(RestrictDllSearch(&AcceptsRestriction), DllSearch::kSystemFolderOnly);
  EXPECT_EQ(restricted_with, DWORD{LOAD_LIBRARY_SEARCH_SYSTEM32});
  restricted_with = 0;
  EXPECT_EQ(RestrictDllSearch(&RefusesRestriction), DllSearch::kWithoutCurrentFolder);
  EXPECT_EQ(restricted_with, DWORD{LOAD_LIBRARY_SEARCH_SYSTEM32});
  // What SetDllDirectoryW(L"") changes does not show under Wine, which keeps searching the
  // current folder; the default order comes back for the tests after this one.
  EXPECT_EQ(RestrictDllSearch(nullptr), DllSearch::kWithoutCurrentFolder);
  SetDllDirectoryW(nullptr);
}

void WINAPI FixedTime(LPFILETIME now) { *now = FILETIME{1, 2}; }

// Before Windows 8 the trace reads the coarser clock; the marks are written all the same.
TEST(LaterFunctions, TheStartupTraceWithoutThePreciseClockUsesTheSystemTime) {
  EXPECT_EQ(TraceTimeReader(nullptr), &GetSystemTimeAsFileTime);
  EXPECT_EQ(TraceTimeReader(&FixedTime), &FixedTime);

  wchar_t folder[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring trace = std::wstring(folder) + L"kv-startup-trace-" + std::to_wstring(GetCurrentProcessId());
  DeleteFileW(trace.c_str());
  ASSERT_TRUE(SetEnvironmentVariableW(L"KESTROV_STARTUP_TRACE", trace.c_str()));
  StartupMark("the first mark");
  std::ifstream file{std::filesystem::path(trace)};
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  EXPECT_EQ(line.rfind("startup ", 0), 0u) << line;
  EXPECT_NE(line.find(" ms  the first mark"), std::string::npos) << line;
  file.close();
  DeleteFileW(trace.c_str());
}

}  // namespace
}  // namespace kv::host
