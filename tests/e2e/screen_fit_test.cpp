// The shipped program on screens where its 1050 × 820 logical pixels fit and where they do
// not: the whole window, frame included, lies inside the work area of its monitor and is
// centred there, at the size asked for wherever that fits; the user cannot make it smaller
// than the minimum, unless the work area itself is smaller. ctest runs it on private screens
// (tests/extensions/run_on_screen.sh) and names the frame to expect on each in
// KV_EXPECTED_FRAME ("left top right bottom"), so that a wrong screen cannot pass.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/start_failure.h"
#include "tests/e2e/dist_paths.h"
#include "tests/e2e/host_windows.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/screen_capture.h"

namespace kv::e2e {
namespace {

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 30000;

int Physical(int logical, UINT dpi) { return static_cast<int>(logical * static_cast<double>(dpi) / 96.0); }

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

TEST(ScreenFit, TheWindowLiesInsideTheWorkAreaCentred) {
  char expected_text[64] = {};
  ASSERT_GT(GetEnvironmentVariableA("KV_EXPECTED_FRAME", expected_text, sizeof expected_text), 0u)
      << "run on a screen of its own, with the frame to expect";
  RECT expected{};
  ASSERT_EQ(std::sscanf(expected_text, "%ld %ld %ld %ld", &expected.left, &expected.top, &expected.right,
                        &expected.bottom),
            4);
  ASSERT_TRUE(HostWindows().empty()) << "another instance of the program is running";
  SetEnvironmentVariableW(host::kNoStartFailureBoxVariable, L"1");

  ProgramProcess program;
  ASSERT_TRUE(program.Start(DistProgram())) << "cannot start, error " << program.StartError();
  const HWND window = ShownWindowOf(program.Id(), kStartTimeoutMs);
  ASSERT_NE(window, nullptr) << "no window became visible; exit status " << program.WaitExit(0);
  const UINT dpi = MonitorDpiOf(window);
  const RECT frame = OuterRect(window);
  const RECT work = WorkAreaOf(window);
  const std::string seen = "frame " + Describe(frame) + " in work area " + Describe(work) + " at " +
                           std::to_string(dpi) + " DPI";
  const LONG work_width = work.right - work.left;
  const LONG work_height = work.bottom - work.top;

  EXPECT_EQ(Describe(frame), Describe(expected)) << seen;
  EXPECT_TRUE(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
              frame.bottom <= work.bottom)
      << seen;
  EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1) << seen;
  EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1) << seen;
  EXPECT_EQ(frame.right - frame.left, std::min<LONG>(Physical(1050, dpi), work_width)) << seen;
  EXPECT_EQ(frame.bottom - frame.top, std::min<LONG>(Physical(820, dpi), work_height)) << seen;
  Sleep(1000);  // shown means mapped; the first frame follows a moment later
  SaveScreenPng(ScreenshotPath((L"e2e-screen-fit-" + std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L"x" +
                                std::to_wstring(GetSystemMetrics(SM_CYSCREEN)) + L"-" + std::to_wstring(dpi) +
                                L"dpi-work-" + std::to_wstring(work_height))
                                   .c_str()));

  // The smallest the user can make it: the minimum, or the work area where that is smaller.
  SetWindowPos(window, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT shrunk = OuterRect(window);
  EXPECT_EQ(shrunk.right - shrunk.left, std::min<LONG>(Physical(420, dpi), work_width));
  EXPECT_EQ(shrunk.bottom - shrunk.top, std::min<LONG>(Physical(650, dpi), work_height));

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitExit(kExitTimeoutMs), 0u);
}

}  // namespace
}  // namespace kv::e2e
