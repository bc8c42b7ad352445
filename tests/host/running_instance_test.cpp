// ActivateRunningInstance from a second process: the running instance is a helper program
// with a host window in a given state; this test process plays the later launch.
#include "host/running_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/deep_link_forward.h"
#include "host/win32_window.h"
#include "host/window_class_name.h"
#include "tests/host/child_process.h"

namespace kv::host {
namespace {

constexpr DWORD kChildTimeoutMs = 60000;

std::vector<HWND> forwarded;

bool RecordForward(HWND window) {
  forwarded.push_back(window);
  return false;  // the result must not matter
}

// A helper process holding a host window titled `title` in `state`.
class RunningInstance {
 public:
  RunningInstance(const std::wstring& title, const std::wstring& state) : title_(title) {
    started_ = child_.Start(test::SiblingProgram(L"host_test_window.exe"),
                            L"test_window_app.exe instance \"" + title + L"\" " + state) &&
               child_.WaitReady(kChildTimeoutMs);
    if (started_) window_ = FindWindowW(kWindowClassName, title.c_str());
  }
  // Closing the window ends the helper's message loop; it must end cleanly.
  ~RunningInstance() {
    if (window_ == nullptr) return;
    PostMessageW(window_, WM_CLOSE, 0, 0);
    EXPECT_EQ(child_.WaitExit(kChildTimeoutMs), 0u);
  }
  HWND Window() const { return window_; }

 private:
  std::wstring title_;
  test::ChildProcess child_;
  bool started_ = false;
  HWND window_ = nullptr;
};

// True when `upper` comes before `lower` in the Z order of top-level windows.
bool Above(HWND upper, HWND lower) {
  for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == upper) return true;
    if (window == lower) return false;
  }
  return false;
}

// A visible window of this process that has the foreground before the activation.
struct Competitor {
  HWND window = CreateWindowExW(0, L"STATIC", L"kv competitor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  Competitor() { SetForegroundWindow(window); }
  ~Competitor() { DestroyWindow(window); }
};

class RunningInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    forwarded.clear();
    SetDeepLinkForwarder(&RecordForward);
  }
  void TearDown() override { SetDeepLinkForwarder(nullptr); }
};

struct StateCase {
  const wchar_t* state;
  bool maximized_after;
};

TEST_F(RunningInstanceTest, BringsTheWindowBackShownRaisedAndInFront) {
  const StateCase cases[] = {
      {L"minimized", false},
      {L"maximized", true},
      {L"hidden", false},
      {L"normal", false},
  };
  for (const StateCase& c : cases) {
    const std::wstring title = std::wstring(L"kv instance ") + c.state;
    const std::string name(title.begin(), title.end());
    RunningInstance instance(title, c.state);
    ASSERT_NE(instance.Window(), nullptr) << name;
    const HWND window = instance.Window();
    Competitor competitor;

    EXPECT_TRUE(ActivateRunningInstance(title.c_str(), false)) << name;
    EXPECT_TRUE(IsWindowVisible(window)) << name;
    EXPECT_FALSE(IsIconic(window)) << name;
    EXPECT_EQ(IsZoomed(window) != FALSE, c.maximized_after) << name;
    EXPECT_TRUE(Above(window, competitor.window)) << name;
    EXPECT_EQ(GetForegroundWindow(), window) << name;
    EXPECT_TRUE(forwarded.empty()) << name;
  }
}

TEST_F(RunningInstanceTest, ForwardsTheLinkOnlyWhenAsked) {
  const std::wstring title = L"kv instance forward";
  RunningInstance instance(title, L"normal");
  ASSERT_NE(instance.Window(), nullptr);
  EXPECT_TRUE(ActivateRunningInstance(title.c_str(), false));
  EXPECT_TRUE(forwarded.empty());
  EXPECT_TRUE(ActivateRunningInstance(title.c_str(), true)) << "a failed forward still activates";
  EXPECT_EQ(forwarded, std::vector<HWND>{instance.Window()});
}

TEST_F(RunningInstanceTest, OnlyAWindowOfTheHostClassWithThatTitleCounts) {
  RunningInstance instance(L"kv instance other title", L"normal");
  ASSERT_NE(instance.Window(), nullptr);
  // Same title as the lookup, but not the host's class.
  const HWND impostor = CreateWindowExW(0, L"STATIC", L"kv instance lookalike", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  EXPECT_FALSE(ActivateRunningInstance(L"kv instance lookalike", true));
  EXPECT_FALSE(ActivateRunningInstance(L"kv instance nobody", true));
  EXPECT_TRUE(forwarded.empty());
  EXPECT_FALSE(IsWindowVisible(impostor));
  DestroyWindow(impostor);
}

TEST_F(RunningInstanceTest, OpenWindowGivesWayToARunningInstance) {
  const std::wstring title = L"kv instance already there";
  RunningInstance instance(title, L"hidden");
  ASSERT_NE(instance.Window(), nullptr);
  Win32Window window;
  EXPECT_FALSE(window.OpenWindow(title.c_str(), {10, 10}, {320, 200}));
  EXPECT_EQ(window.Handle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(instance.Window())) << "the running window was brought forward instead";
  EXPECT_TRUE(forwarded.empty()) << "the window's own lookup forwards nothing";
}

}  // namespace
}  // namespace kv::host
