// Later launches of the shipped program while an instance runs, closes or holds the
// instance mutex: the running window always comes forward (by its class once the UI has
// retitled it), a link reaches it, other programs' windows are never touched, and a
// launch just after closing opens the program instead of vanishing.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/window_class_name.h"
#include "tests/e2e/dist_paths.h"
#include "tests/e2e/host_windows.h"
#include "tests/e2e/program_process.h"

namespace kv::e2e {
namespace {

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 30000;
constexpr wchar_t kMutexName[] = L"KestrovVPNMutex";

// The visible window of `program`, once it shows one; null if it never does.
HWND WaitShown(const ProgramProcess& program) {
  HWND shown = nullptr;
  PollUntil(
      [&] {
        for (const HostWindow& window : HostWindowsOf(program.Id())) {
          if (window.visible) shown = window.handle;
        }
        return shown != nullptr || !program.Running();
      },
      kStartTimeoutMs);
  return shown;
}

// What a later launch did: its exit status and whether it ever had a window.
struct LaunchOutcome {
  DWORD status = STILL_ACTIVE;
  bool opened_window = false;
};

// Runs a launch to its end. It may wait on this thread (its link's SendMessageTimeout, a
// ShowWindow of one of our windows): PollUntil keeps handling messages.
LaunchOutcome RunLaunch(const std::wstring& arguments = L"") {
  ProgramProcess launch;
  LaunchOutcome outcome;
  if (!launch.Start(DistProgram(), arguments)) return outcome;
  PollUntil(
      [&] {
        outcome.opened_window = outcome.opened_window || !HostWindowsOf(launch.Id()).empty();
        return !launch.Running();
      },
      kExitTimeoutMs);
  outcome.status = launch.WaitExit(0);
  return outcome;
}

void CloseAndExpectZero(ProgramProcess& program, HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitExit(kExitTimeoutMs), 0u);
}

// True when `upper` comes before `lower` in the Z order of top-level windows.
bool Above(HWND upper, HWND lower) {
  for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == upper) return true;
    if (window == lower) return false;
  }
  return false;
}

// A visible window of this test process, another program as far as ours is concerned.
class OtherWindow {
 public:
  OtherWindow(const wchar_t* title, int show)
      : window_(CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW, 60, 60, 500, 400, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr)) {
    ShowWindow(window_, show);
    SetForegroundWindow(window_);
    PollUntil([] { return false; }, 200);  // Wine applies the state in answer to X events
  }
  ~OtherWindow() { DestroyWindow(window_); }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

class SecondLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    // A program left over from an earlier run would answer for the one started here.
    ASSERT_TRUE(HostWindows().empty()) << "another instance of the program is running";
  }
};

TEST_F(SecondLaunch, TheRetitledWindowComesForwardFromWhereverItIs) {
  ProgramProcess first;
  ASSERT_TRUE(first.Start(DistProgram())) << "cannot start, error " << first.StartError();
  const HWND window = WaitShown(first);
  ASSERT_NE(window, nullptr) << "no window became visible; exit status " << first.WaitExit(0);
  ASSERT_EQ(HostWindowsOf(first.Id())[0].title, kUiTitle);

  {
    SCOPED_TRACE("minimised");
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(PollUntil([&] { return IsIconic(window) != FALSE; }, 5000));
    const LaunchOutcome launch = RunLaunch();
    EXPECT_EQ(launch.status, 0u);
    EXPECT_FALSE(launch.opened_window);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetForegroundWindow(), window);
  }
  {
    SCOPED_TRACE("behind another window");
    const OtherWindow other(L"kv other program", SW_SHOWNORMAL);
    ASSERT_EQ(GetForegroundWindow(), other.get());
    const LaunchOutcome launch = RunLaunch();
    EXPECT_EQ(launch.status, 0u);
    EXPECT_FALSE(launch.opened_window);
    EXPECT_TRUE(Above(window, other.get()));
    EXPECT_EQ(GetForegroundWindow(), window);
  }
  {
    // Another program's maximised window bearing the host title is not ours to touch.
    SCOPED_TRACE("another program's window titled like ours");
    const OtherWindow lookalike(L"Kestrov VPN", SW_SHOWMAXIMIZED);
    ASSERT_TRUE(IsZoomed(lookalike.get()));
    const LaunchOutcome launch = RunLaunch();
    EXPECT_EQ(launch.status, 0u);
    EXPECT_TRUE(IsZoomed(lookalike.get())) << "the other program's window was restored";
    EXPECT_EQ(GetForegroundWindow(), window);
  }

  CloseAndExpectZero(first, window);
}

// Closing takes a moment under Wine, and the closing instance holds the mutex until its
// process ends; a launch in that time must open the program, not vanish.
TEST_F(SecondLaunch, ALaunchRightAfterClosingOpensTheProgram) {
  auto current = std::make_unique<ProgramProcess>();
  ASSERT_TRUE(current->Start(DistProgram()));
  HWND window = WaitShown(*current);
  ASSERT_NE(window, nullptr);
  for (const DWORD delay_ms : {0u, 500u, 1000u}) {
    SCOPED_TRACE("relaunched " + std::to_string(delay_ms) + " ms after closing");
    PostMessageW(window, WM_CLOSE, 0, 0);
    Sleep(delay_ms);
    auto next = std::make_unique<ProgramProcess>();
    ASSERT_TRUE(next->Start(DistProgram()));
    EXPECT_EQ(current->WaitExit(kExitTimeoutMs), 0u);
    window = WaitShown(*next);
    ASSERT_NE(window, nullptr) << "the launch showed nothing; exit status " << next->WaitExit(0);
    current = std::move(next);
  }
  CloseAndExpectZero(*current, window);
}

// A window of the host's class stands in for the running instance; it records the links
// that reach it. Titled "Kestrov VPN" it is an instance whose UI is not ready yet; with the
// UI's title it is one the UI has retitled, which a launch finds by its class alone, and
// only while the instance mutex says an instance runs.
class ForwardTarget {
 public:
  explicit ForwardTarget(const wchar_t* title) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = &Procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = host::kWindowClassName;
    RegisterClassExW(&window_class);
    window_ = CreateWindowExW(0, host::kWindowClassName, title, WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    links().clear();
  }
  ~ForwardTarget() {
    DestroyWindow(window_);
    UnregisterClassW(host::kWindowClassName, GetModuleHandleW(nullptr));
  }
  ForwardTarget(const ForwardTarget&) = delete;
  ForwardTarget& operator=(const ForwardTarget&) = delete;

  HWND Handle() const { return window_; }
  static std::vector<std::string>& links() {
    static std::vector<std::string> received;
    return received;
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COPYDATA) {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
      constexpr ULONG_PTR kLinkTag = 0x4B564C4B;  // "KVLK", the links component's tag
      if (data->dwData != kLinkTag) return FALSE;
      links().emplace_back(static_cast<const char*>(data->lpData), data->cbData);
      return TRUE;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  HWND window_ = nullptr;
};

// The instance mutex, taken by this test as a running instance holds it.
class HeldMutex {
 public:
  HeldMutex()
      : mutex_(CreateMutexW(nullptr, TRUE, kMutexName)), owned_(mutex_ && GetLastError() != ERROR_ALREADY_EXISTS) {}
  ~HeldMutex() {
    if (owned_) ReleaseMutex(mutex_.get());
  }
  HeldMutex(const HeldMutex&) = delete;
  HeldMutex& operator=(const HeldMutex&) = delete;
  bool Owned() const { return owned_; }

 private:
  UniqueKernelHandle mutex_;
  bool owned_;
};

struct ForwardCase {
  const char* name;  // of the test case
  const wchar_t* title;
  const wchar_t* arguments;
  std::vector<std::string> forwarded;
};

class SecondLaunchForwarding : public SecondLaunch, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(SecondLaunchForwarding, HandsOverTheLinkBringsTheWindowForwardAndEndsWithZero) {
  const HeldMutex mutex;
  ASSERT_TRUE(mutex.Owned());
  ForwardTarget target(GetParam().title);
  ASSERT_NE(target.Handle(), nullptr);
  ASSERT_FALSE(IsWindowVisible(target.Handle()));

  const LaunchOutcome launch = RunLaunch(GetParam().arguments);
  EXPECT_EQ(launch.status, 0u);
  EXPECT_FALSE(launch.opened_window);
  EXPECT_EQ(ForwardTarget::links(), GetParam().forwarded);
  EXPECT_TRUE(IsWindowVisible(target.Handle()));
  EXPECT_EQ(GetForegroundWindow(), target.Handle());
}

INSTANTIATE_TEST_SUITE_P(
    Links, SecondLaunchForwarding,
    ::testing::Values(
        ForwardCase{"HostTitledLink", kHostTitle, L"kestrov://promo?code=E2E", {"kestrov://promo?code=E2E"}},
        // The first absolute URI counts; a plain word before it is no link.
        ForwardCase{"HostTitledLinkAfterAFlag", kHostTitle, L"--flag https://kestrov.app/#hero-auth",
                    {"https://kestrov.app/#hero-auth"}},
        ForwardCase{"HostTitledNoLink", kHostTitle, L"", {}},
        ForwardCase{"RetitledLink", kUiTitle, L"kestrov://promo?code=RETITLED", {"kestrov://promo?code=RETITLED"}},
        ForwardCase{"RetitledNoLink", kUiTitle, L"", {}}),
    [](const ::testing::TestParamInfo<ForwardCase>& info) { return std::string(info.param.name); });

// No window of ours, but the mutex is held: by an instance still starting or closing, or
// by one that ended without releasing it. The launch waits a few seconds for it.
enum class MutexFate { kReleasedAfterAMoment, kAbandoned, kHeldThroughout };

class SecondLaunchWithoutWindow : public SecondLaunch, public ::testing::WithParamInterface<MutexFate> {};

TEST_P(SecondLaunchWithoutWindow, WaitsForTheMutexThenStartsOrEndsWithZero) {
  const MutexFate fate = GetParam();
  // The owner is a thread of its own: a mutex is abandoned when its owning thread ends.
  HANDLE taken = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE finish = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread owner([&] {
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, kMutexName);
    SetEvent(taken);
    WaitForSingleObject(finish, fate == MutexFate::kHeldThroughout ? INFINITE : 1000);
    // Closing the handle does not release it: ending while owning it abandons it.
    if (fate != MutexFate::kAbandoned) ReleaseMutex(mutex);
    CloseHandle(mutex);
  });
  WaitForSingleObject(taken, INFINITE);
  // Keeps the mutex in existence after its owner lets go, however late the launch starts.
  const UniqueKernelHandle kept(OpenMutexW(SYNCHRONIZE, FALSE, kMutexName));

  ProgramProcess launch;
  ASSERT_TRUE(launch.Start(DistProgram())) << "cannot start, error " << launch.StartError();
  const HWND window = WaitShown(launch);
  SetEvent(finish);
  owner.join();
  CloseHandle(taken);
  CloseHandle(finish);

  if (fate == MutexFate::kHeldThroughout) {
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(launch.WaitExit(kExitTimeoutMs), 0u);
  } else {
    ASSERT_NE(window, nullptr) << "the launch showed nothing; exit status " << launch.WaitExit(0);
    CloseAndExpectZero(launch, window);
  }
}

INSTANTIATE_TEST_SUITE_P(MutexFates, SecondLaunchWithoutWindow,
                         ::testing::Values(MutexFate::kReleasedAfterAMoment, MutexFate::kAbandoned,
                                           MutexFate::kHeldThroughout),
                         [](const ::testing::TestParamInfo<MutexFate>& info) -> std::string {
                           switch (info.param) {
                             case MutexFate::kReleasedAfterAMoment: return "ReleasedAfterAMoment";
                             case MutexFate::kAbandoned: return "Abandoned";
                             case MutexFate::kHeldThroughout: return "HeldThroughout";
                           }
                           return "Unknown";
                         });

}  // namespace
}  // namespace kv::e2e
