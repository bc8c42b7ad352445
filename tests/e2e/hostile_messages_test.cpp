// Another process's messages to the running program: WM_DPICHANGED with parameters the
// system never gives, and a lone WM_NCDESTROY before WM_CLOSE. The program must neither
// crash nor move, and losing its window must end it with 0 and free the mutex.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/e2e/dist_paths.h"
#include "tests/e2e/host_windows.h"
#include "tests/e2e/program_process.h"

namespace kv::e2e {
namespace {

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 30000;
constexpr wchar_t kMutexName[] = L"KestrovVPNMutex";

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool MutexExists() {
  const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kMutexName);
  if (mutex == nullptr) return false;
  CloseHandle(mutex);
  return true;
}

class HostileMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HostWindows().empty()) << "another instance of the program is running";
    ASSERT_TRUE(program_.Start(DistProgram()));
    window_ = ShownWindowOf(program_.Id(), kStartTimeoutMs);
    ASSERT_NE(window_, nullptr) << "no window became visible; exit status " << program_.WaitExit(0);
  }

  // Gives the program time to handle what was posted; false if it ended meanwhile.
  bool StillRunningAfterAWhile() { return !PollUntil([&] { return !program_.Running(); }, 1500); }

  ProgramProcess program_;
  HWND window_ = nullptr;
};

TEST_F(HostileMessages, DpiChangesThatAreNotTheSystemsMoveNothing) {
  const RECT before = OuterRect(window_);
  for (const LPARAM bad : {LPARAM{0}, LPARAM{1}, LPARAM{0x10000}, static_cast<LPARAM>(0x7FFF0000)}) {
    EXPECT_TRUE(PostMessageW(window_, WM_DPICHANGED, MAKEWPARAM(96, 96), bad));
    EXPECT_TRUE(PostMessageW(window_, WM_DPICHANGED, MAKEWPARAM(144, 144), bad));
  }
  ASSERT_TRUE(StillRunningAfterAWhile()) << "exit status " << program_.WaitExit(0);

  // Sent from here, the pointer names this process's memory; read in the program's it
  // could say anything. Neither a wild nor a plausible rectangle may be taken.
  RECT wild{32767, 32767, 32767 + 640, 32767 + 480};
  RECT plausible{0, 0, 640, 480};
  for (RECT* rect : {&wild, &plausible}) {
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(window_, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(rect),
                                  SMTO_ABORTIFHUNG, 10000, &answer),
              0);
  }
  ASSERT_TRUE(StillRunningAfterAWhile()) << "exit status " << program_.WaitExit(0);
  const RECT after = OuterRect(window_);
  EXPECT_TRUE(SameRect(before, after)) << after.left << "," << after.top << " " << after.right << "," << after.bottom;

  PostMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_.WaitExit(kExitTimeoutMs), 0u);
}

TEST_F(HostileMessages, LosingTheWindowToALoneDestroyMessageEndsTheProgram) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window_, WM_NCDESTROY, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer);
  SendMessageTimeoutW(window_, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer);
  EXPECT_EQ(program_.WaitExit(kExitTimeoutMs), 0u);
  EXPECT_FALSE(MutexExists()) << "the mutex outlived the window";

  // So the next launch opens a window again.
  ProgramProcess next;
  ASSERT_TRUE(next.Start(DistProgram()));
  const HWND shown = ShownWindowOf(next.Id(), kStartTimeoutMs);
  ASSERT_NE(shown, nullptr) << "the next launch showed nothing; exit status " << next.WaitExit(0);
  PostMessageW(shown, WM_CLOSE, 0, 0);
  EXPECT_EQ(next.WaitExit(kExitTimeoutMs), 0u);
}

}  // namespace
}  // namespace kv::e2e
