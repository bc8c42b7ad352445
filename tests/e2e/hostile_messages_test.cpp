// Another process's messages to the running program: WM_DPICHANGED with parameters the
// system never gives, creation and destruction messages, and a storm of every system
// message that does not mean "end". The program must neither crash, move, retitle nor
// end; closing it then ends it with 0 and frees the mutex.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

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
    ASSERT_TRUE(program_.Start(DistProgram())) << "cannot start, error " << program_.StartError();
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

  // A plausible rectangle written into the program's own memory, then posted: every check
  // of the message passes but one, that the system never posts it.
  void* remote = VirtualAllocEx(program_.Handle(), nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  ASSERT_NE(remote, nullptr) << GetLastError();
  const RECT written{before.left + 40, before.top + 30, before.left + 40 + 700, before.top + 30 + 500};
  ASSERT_TRUE(WriteProcessMemory(program_.Handle(), remote, &written, sizeof written, nullptr));
  EXPECT_TRUE(PostMessageW(window_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(remote)));
  ASSERT_TRUE(StillRunningAfterAWhile()) << "exit status " << program_.WaitExit(0);

  const RECT after = OuterRect(window_);
  EXPECT_TRUE(SameRect(before, after)) << after.left << "," << after.top << " " << after.right << "," << after.bottom;

  PostMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_.WaitExit(kExitTimeoutMs), 0u);
}

std::wstring TitleOf(HWND window) {
  wchar_t title[128] = {};
  GetWindowTextW(window, title, 128);
  return title;
}

// The system passes a CREATESTRUCT to the program as it is, pointer and title included:
// neither may be taken, by the top-level window or by the engine's view.
TEST_F(HostileMessages, CreationMessagesChangeNothing) {
  const HWND view = FindWindowExW(window_, nullptr, L"KestrovEngineView", nullptr);
  ASSERT_NE(view, nullptr);
  const std::wstring title = TitleOf(window_);
  CREATESTRUCTW none{};
  none.lpszName = L"kv taken over";
  CREATESTRUCTW wild = none;
  wild.lpCreateParams = reinterpret_cast<void*>(static_cast<uintptr_t>(0x7FFF0000));
  for (const HWND target : {window_, view}) {
    for (CREATESTRUCTW* create : {&none, &wild}) {
      for (const UINT message : {UINT{WM_NCCREATE}, UINT{WM_CREATE}}) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(target, message, 0, reinterpret_cast<LPARAM>(create), SMTO_ABORTIFHUNG, 10000, &answer);
      }
    }
  }
  ASSERT_TRUE(StillRunningAfterAWhile()) << "exit status " << program_.WaitExit(0);
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0) << "no answer";
  EXPECT_EQ(TitleOf(window_), title);
  EXPECT_EQ(TitleOf(view), L"");

  PostMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_.WaitExit(kExitTimeoutMs), 0u);
}

// Sent from here, a destruction message destroys nothing, so it ends nothing: the program
// answers on and keeps its title; closing it then ends it with 0 and frees the mutex.
TEST_F(HostileMessages, ALoneDestroyMessageEndsNothingAndClosingStillDoes) {
  const std::wstring title = TitleOf(window_);
  DWORD_PTR answer = 0;
  for (const UINT message : {UINT{WM_NCDESTROY}, UINT{WM_DESTROY}}) {
    SendMessageTimeoutW(window_, message, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer);
    PostMessageW(window_, message, 0, 0);
  }
  ASSERT_TRUE(StillRunningAfterAWhile()) << "exit status " << program_.WaitExit(0);
  EXPECT_NE(SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0) << "no answer";
  EXPECT_EQ(TitleOf(window_), title);

  SendMessageTimeoutW(window_, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer);
  EXPECT_EQ(program_.WaitExit(kExitTimeoutMs), 0u);
  EXPECT_FALSE(MutexExists()) << "the mutex outlived the window";

  // So the next launch opens a window again.
  ProgramProcess next;
  ASSERT_TRUE(next.Start(DistProgram())) << "cannot start, error " << next.StartError();
  const HWND shown = ShownWindowOf(next.Id(), kStartTimeoutMs);
  ASSERT_NE(shown, nullptr) << "the next launch showed nothing; exit status " << next.WaitExit(0);
  PostMessageW(shown, WM_CLOSE, 0, 0);
  EXPECT_EQ(next.WaitExit(kExitTimeoutMs), 0u);
}

// A message of the storm below: the view's, or the top-level window's.
struct StormMessage {
  bool to_view;
  UINT message;
  WPARAM wparam;
};

// Sends `sent` to the running program, as the storm does; false when the program is gone
// afterwards (its process, or its window, which it lets go of before the process ends).
bool SendStormMessage(HWND window, const StormMessage& sent) {
  static std::vector<uint8_t> zeroes(1u << 16);
  const HWND target = sent.to_view ? FindWindowExW(window, nullptr, L"KestrovEngineView", nullptr) : window;
  if (target == nullptr) return false;
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(target, sent.message, sent.wparam, reinterpret_cast<LPARAM>(zeroes.data()), SMTO_ABORTIFHUNG,
                      2000, &answer);
  return IsWindow(window) != FALSE;
}

std::string Describe(const StormMessage& sent) {
  return std::string(sent.to_view ? "view " : "window ") + "message " + std::to_string(sent.message) + " wParam " +
         std::to_string(sent.wparam);
}

// Every system message number but the ones that mean "end" (WM_CLOSE, WM_QUIT, WM_ENDSESSION
// with TRUE, and WM_SYSCOMMAND, whose SC_CLOSE is closing), sent to the window and to the
// engine's view with seeded random wParams (0-255) and a zeroed buffer as lParam (any pointer the
// system reads in this process must lead somewhere). The storm is recorded; when the
// program ends, the last messages are replayed one by one against a fresh instance, so that
// the one that ends it is named. None may.
TEST_F(HostileMessages, AStormOfSystemMessagesEndsNothing) {
  uint32_t state = 20231;  // a fixed seed: the storm is the same each run
  std::vector<StormMessage> sent;
  bool running = true;
  for (const bool to_view : {false, true}) {
    for (UINT message = 1; message < WM_USER && running; ++message) {
      if (message == WM_CLOSE || message == WM_QUIT || message == WM_SYSCOMMAND) continue;
      state = state * 1664525u + 1013904223u;
      // Small: Wine copies wParam counts of items from lParam for some control messages
      // (EM_SETTABSTOPS), and the zeroed buffer must hold them.
      const WPARAM wparam = message == WM_ENDSESSION ? FALSE : static_cast<WPARAM>(state >> 24);
      sent.push_back({to_view, message, wparam});
      running = SendStormMessage(window_, sent.back()) && program_.Running();
    }
  }
  // Some messages act later (a posted quit, a timer): give them the time.
  running = running && StillRunningAfterAWhile() && IsWindow(window_);
  if (!running) {
    const DWORD status = program_.WaitExit(kExitTimeoutMs);
    std::string named = "none of the last messages alone";
    for (size_t i = sent.size() >= 8 ? sent.size() - 8 : 0; i < sent.size(); ++i) {
      ProgramProcess replay;
      ASSERT_TRUE(replay.Start(DistProgram())) << "cannot start, error " << replay.StartError();
      const HWND shown = ShownWindowOf(replay.Id(), kStartTimeoutMs);
      ASSERT_NE(shown, nullptr);
      const bool ended = !SendStormMessage(shown, sent[i]) ||
                         PollUntil([&] { return !replay.Running() || !IsWindow(shown); }, 1500);
      if (!ended) PostMessageW(shown, WM_CLOSE, 0, 0);
      replay.WaitExit(kExitTimeoutMs);
      if (ended) {
        named = Describe(sent[i]);
        break;
      }
    }
    FAIL() << "the program ended with " << status << " during the storm (" << sent.size()
           << " messages sent); the message that ends it: " << named;
  }
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0) << "no answer";

  PostMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_.WaitExit(kExitTimeoutMs), 0u);
}

}  // namespace
}  // namespace kv::e2e
