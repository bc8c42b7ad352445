// Where OpenWindow puts the window at the monitor DPIs people use. Under Wine every monitor
// has the prefix's one DPI, HKCU\Control Panel\Desktop "LogPixels", which a process reads
// when it starts: so the test sets the value and opens the window in a fresh helper process.
// Changes the prefix's registry, so the program is marked SERIAL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/child_process.h"
#include "tests/host/registry_value_guard.h"

namespace kv::host {
namespace {

struct DpiCase {
  DWORD dpi;
  const char* rect;  // x y width height
};

TEST(WindowDpi, OriginAndSizeScaleWithTheMonitor) {
  test::RegistryValueGuard setting(L"Control Panel\\Desktop", L"LogPixels");
  const DpiCase cases[] = {
      {96, "10 10 1280 720"},
      {120, "12 12 1600 900"},
      {144, "15 15 1920 1080"},
  };
  for (const DpiCase& c : cases) {
    ASSERT_TRUE(setting.SetDword(c.dpi));
    test::ChildProcess child;
    ASSERT_TRUE(child.Start(test::SiblingProgram(L"host_test_window.exe"),
                            L"test_window_app.exe geometry \"kv dpi " + std::to_wstring(c.dpi) + L"\""));
    ASSERT_EQ(child.WaitExit(60000), 0u) << c.dpi;
    const std::vector<std::string> expected = {"dpi " + std::to_string(c.dpi), std::string("rect ") + c.rect,
                                               "visible 0"};
    EXPECT_EQ(test::Lines(child.Report()), expected) << c.dpi;
  }
}

}  // namespace
}  // namespace kv::host
