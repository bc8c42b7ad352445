// The shipped program, run from the dist folder and watched from outside: the first
// launch's window (hidden until the UI shows it, then sized, centred, titled, with a
// minimum size), a second launch, closing, and a folder without the UI library.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/start_failure.h"
#include "tests/e2e/dist_paths.h"
#include "tests/e2e/host_windows.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/screen_capture.h"

namespace kv::e2e {
namespace {

// A cold start under Wine on a busy machine can take long; nothing waits this long when
// things work.
constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 30000;
constexpr wchar_t kMutexName[] = L"KestrovVPNMutex";

// The window-management component's conversion: logical × DPI ÷ 96, truncated.
int Physical(int logical, UINT dpi) { return static_cast<int>(logical * static_cast<double>(dpi) / 96.0); }

// What the test saw of a launch while it started.
struct StartWatch {
  size_t most_windows = 0;
  bool seen_hidden = false;
  std::wstring shown_with_title;  // the title of the first visible sighting
  HWND shown = nullptr;
};

// Watches `program`'s windows from its very start until one is visible.
StartWatch WatchStart(const ProgramProcess& program) {
  StartWatch watch;
  PollUntil(
      [&] {
        const std::vector<HostWindow> windows = HostWindowsOf(program.Id());
        watch.most_windows = std::max(watch.most_windows, windows.size());
        for (const HostWindow& window : windows) {
          if (!window.visible) {
            watch.seen_hidden = true;
          } else if (watch.shown == nullptr) {
            watch.shown = window.handle;
            watch.shown_with_title = window.title;
          }
        }
        return watch.shown != nullptr || !program.Running();
      },
      kStartTimeoutMs);
  return watch;
}

class ProgramLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    // A program left over from an earlier run would answer for the one started here.
    ASSERT_TRUE(HostWindows().empty()) << "another instance of the program is running";
    // A launch that fails must not wait for a click on its message box.
    SetEnvironmentVariableW(host::kNoStartFailureBoxVariable, L"1");
  }
};

TEST_F(ProgramLaunch, FirstLaunchShowsOneCentredWindowThenSecondLaunchesAndClosingBehave) {
  ProgramProcess first;
  ASSERT_TRUE(first.Start(DistProgram())) << "cannot start, error " << first.StartError();
  const StartWatch watch = WatchStart(first);
  ASSERT_NE(watch.shown, nullptr) << "no window became visible; exit status " << first.WaitExit(0);
  const HWND window = watch.shown;

  // Hidden while it bore the host title; shown only once the UI had retitled it.
  EXPECT_TRUE(watch.seen_hidden) << "the window was never seen hidden";
  EXPECT_EQ(watch.shown_with_title, kUiTitle);
  EXPECT_EQ(watch.most_windows, 1u);
  // The launch asked for a minimised window; the program ignores the show command.
  EXPECT_FALSE(IsIconic(window));

  const UINT dpi = MonitorDpiOf(window);
  ASSERT_NE(dpi, 0u);
  const RECT outer = OuterRect(window);
  const RECT work = WorkAreaOf(window);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  EXPECT_EQ(width, Physical(1050, dpi));
  EXPECT_EQ(height, Physical(820, dpi));
  EXPECT_NEAR(outer.left - work.left, (work.right - work.left - width) / 2, 1);
  EXPECT_NEAR(outer.top - work.top, (work.bottom - work.top - height) / 2, 1);
  // Shown means mapped; the first frame follows a moment later.
  Sleep(1000);
  SaveScreenPng(ScreenshotPath((L"e2e-first-launch-" + std::to_wstring(dpi) + L"dpi").c_str()));

  // The user cannot make it smaller than the minimum: the system asks the window.
  SetWindowPos(window, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT shrunk = OuterRect(window);
  EXPECT_EQ(shrunk.right - shrunk.left, Physical(420, dpi));
  EXPECT_EQ(shrunk.bottom - shrunk.top, Physical(650, dpi));

  // The window no longer bears the host title; a second launch still finds it by its
  // class, brings it forward, opens nothing and ends with 0.
  ProgramProcess second;
  ASSERT_TRUE(second.Start(DistProgram())) << "cannot start, error " << second.StartError();
  size_t most_windows = 0;
  PollUntil(
      [&] {
        most_windows = std::max(most_windows, HostWindows().size());
        return !second.Running();
      },
      kExitTimeoutMs);
  EXPECT_EQ(second.WaitExit(0), 0u);
  EXPECT_EQ(most_windows, 1u);
  EXPECT_EQ(GetForegroundWindow(), window);

  // Closing ends the first instance with 0 and frees the mutex for the next launch.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.WaitExit(kExitTimeoutMs), 0u);
  const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kMutexName);
  EXPECT_EQ(mutex, nullptr);
  if (mutex != nullptr) CloseHandle(mutex);
}

TEST_F(ProgramLaunch, FolderWithoutTheUiLibraryEndsWithOneAndShowsNothing) {
  namespace fs = std::filesystem;
  const fs::path copy = WindowsPathOf(KV_SCRATCH_FOLDER) + L"\\without-ui";
  fs::remove_all(copy);
  fs::copy(DistFolder(), copy, fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(copy / L"data" / L"app.so"));

  ProgramProcess launch;
  ASSERT_TRUE(launch.Start((copy / L"Kestrov-VPN.exe").wstring())) << "cannot start, error " << launch.StartError();
  bool shown = false;
  PollUntil(
      [&] {
        for (const HostWindow& window : HostWindowsOf(launch.Id())) shown = shown || window.visible;
        return !launch.Running();
      },
      kExitTimeoutMs);
  EXPECT_EQ(launch.WaitExit(0), 1u);
  EXPECT_FALSE(shown);
  fs::remove_all(copy);
}

}  // namespace
}  // namespace kv::e2e
