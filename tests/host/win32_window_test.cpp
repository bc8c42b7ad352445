#include "host/win32_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/message_loop.h"
#include "host/screen_placement.h"
#include "host/window_class_name.h"
#include "tests/engine/message_pump.h"
#include "tests/host/recording_window.h"
#include "win32/dpi_change.h"
#include "win32/posted_dpi_change_filter.h"

namespace kv::host {
namespace {

using test::RecordingWindow;

constexpr Point kOrigin{10, 10};
constexpr Size kSize{640, 400};

bool ClassRegistered() {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  return GetClassInfoExW(GetModuleHandleW(nullptr), kWindowClassName, &info) != FALSE;
}

bool QuitPosted() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// The content's rectangle in its parent's client coordinates.
RECT ContentRect(HWND content) {
  RECT rect = WindowRect(content);
  MapWindowPoints(nullptr, GetParent(content), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class Win32WindowTest : public testing::Test {
 protected:
  void TearDown() override {
    QuitPosted();  // a test that posts the quit message must not leave it to the next
    EXPECT_FALSE(ClassRegistered()) << "a window object outlived its test";
  }
};

TEST_F(Win32WindowTest, ClassLivesFromFirstOpenUntilTheLastObjectIsGone) {
  EXPECT_FALSE(ClassRegistered());
  auto first = std::make_unique<Win32Window>();
  auto second = std::make_unique<Win32Window>();
  EXPECT_FALSE(ClassRegistered()) << "only OpenWindow registers";
  ASSERT_TRUE(first->OpenWindow(L"kv class first", kOrigin, kSize));
  ASSERT_TRUE(second->OpenWindow(L"kv class second", kOrigin, kSize));
  EXPECT_TRUE(ClassRegistered());

  first.reset();
  EXPECT_TRUE(ClassRegistered()) << "another object still lives";
  DestroyWindow(second->Handle());
  EXPECT_EQ(second->Handle(), nullptr);
  EXPECT_TRUE(ClassRegistered()) << "WM_DESTROY alone never unregisters";
  second.reset();
  EXPECT_FALSE(ClassRegistered());

  Win32Window later;
  ASSERT_TRUE(later.OpenWindow(L"kv class later", kOrigin, kSize));
  EXPECT_TRUE(ClassRegistered());
}

TEST_F(Win32WindowTest, ClassHasTheDescribedAttributes) {
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv class attributes", kOrigin, kSize));
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), kWindowClassName, &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(info.lpfnWndProc, &Win32Window::StaticWindowProc);
  EXPECT_EQ(info.hCursor, LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(info.hbrBackground, nullptr);
  EXPECT_EQ(info.lpszMenuName, nullptr);
  EXPECT_EQ(info.cbClsExtra, 0);
  EXPECT_EQ(info.cbWndExtra, 0);
}

TEST_F(Win32WindowTest, OpensHiddenWithTitleAndStyle) {
  RecordingWindow window;
  ASSERT_TRUE(window.OpenWindow(L"kv hidden", kOrigin, kSize));
  const HWND handle = window.Handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(IsWindowVisible(handle));
  wchar_t title[64] = {};
  GetWindowTextW(handle, title, 64);
  EXPECT_STREQ(title, L"kv hidden");
  const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(GetParent(handle), nullptr);
  EXPECT_EQ(window.created, 1);
  EXPECT_TRUE(window.Saw(WM_CREATE)) << "messages during creation reach the object";
}

TEST_F(Win32WindowTest, RefusedCreationFailsTheOpen) {
  RecordingWindow window;
  window.accept_creation = false;
  EXPECT_FALSE(window.OpenWindow(L"kv refused", kOrigin, kSize));
  EXPECT_EQ(window.created, 1);
}

// Anyone can send the creation messages with a pointer and a title of their own: neither
// the pointer (taken as the window object, it would be called) nor the title is taken.
TEST_F(Win32WindowTest, CreationMessagesFromOutsideTheCreationChangeNothing) {
  RecordingWindow window;
  ASSERT_TRUE(window.OpenWindow(L"kv created once", kOrigin, kSize));
  const HWND handle = window.Handle();
  CREATESTRUCTW none{};
  none.lpszName = L"kv taken over";
  CREATESTRUCTW wild = none;
  wild.lpCreateParams = reinterpret_cast<void*>(static_cast<uintptr_t>(0x7FFF0000));
  for (CREATESTRUCTW* create : {&none, &wild}) {
    for (const UINT message : {UINT{WM_NCCREATE}, UINT{WM_CREATE}}) {
      const LPARAM lparam = reinterpret_cast<LPARAM>(create);
      SendMessageW(handle, message, 0, lparam);
      kv::test::SendFromAnotherThread(handle, message, 0, lparam);
      PostMessageW(handle, message, 0, lparam);  // refused by Windows, not by every Wine
      MSG pending;
      while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&pending);
    }
  }
  wchar_t title[64] = {};
  GetWindowTextW(handle, title, 64);
  EXPECT_STREQ(title, L"kv created once");
  EXPECT_EQ(window.Handle(), handle);
  EXPECT_EQ(std::count(window.messages.begin(), window.messages.end(), UINT{WM_CREATE}), 1);
  // The object still answers for its window.
  EXPECT_EQ(SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 100)), 0);
  EXPECT_TRUE(window.Saw(WM_SIZE));
}

// A stand-in for GetMessageW that answers a script: -1 a failure, 0 WM_QUIT, 1 a message.
std::vector<int> script;
size_t scriptRead = 0;
BOOL WINAPI ScriptedMessage(LPMSG message, HWND, UINT, UINT) {
  *message = MSG{};
  if (scriptRead >= script.size()) return 0;
  const int answer = script[scriptRead++];
  if (answer == 0) message->message = WM_QUIT;
  return answer;
}

TEST(MessageLoop, EndsNormallyOnlyOnQuitAndGivesUpOnlyOnRepeatedFailures) {
  struct Case {
    const char* what;
    std::vector<int> script;
    bool quit;
    size_t read;
  };
  std::vector<int> failing(5, -1);
  std::vector<int> failing_with_breaks = {-1, -1, -1, -1, 1, -1, -1, -1, -1, 1, 0};
  const Case cases[] = {
      {"quit", {1, 1, 0, 1}, true, 3},
      {"a failure, then quit", {-1, 1, 0}, true, 3},
      {"failures broken up by messages", failing_with_breaks, true, failing_with_breaks.size()},
      {"failing on and on", failing, false, 5},
  };
  for (const Case& c : cases) {
    script = c.script;
    scriptRead = 0;
    EXPECT_EQ(RunMessageLoop(5, &ScriptedMessage), c.quit) << c.what;
    EXPECT_EQ(scriptRead, c.read) << c.what;
  }
}

TEST_F(Win32WindowTest, ReopeningReplacesTheEarlierWindow) {
  RecordingWindow window;
  window.SetExitOnClose(true);
  ASSERT_TRUE(window.OpenWindow(L"kv reopen one", kOrigin, kSize));
  const HWND earlier = window.Handle();
  ASSERT_TRUE(window.OpenWindow(L"kv reopen two", kOrigin, kSize));
  EXPECT_FALSE(IsWindow(earlier));
  EXPECT_NE(window.Handle(), nullptr);
  EXPECT_FALSE(QuitPosted()) << "replacing the window is not closing the program";
}

TEST_F(Win32WindowTest, ClosingRunsTheHookOnceAndQuitsWhenAsked) {
  for (const bool exit_on_close : {false, true}) {
    RecordingWindow window;
    window.SetExitOnClose(exit_on_close);
    ASSERT_TRUE(window.OpenWindow(L"kv close", kOrigin, kSize));
    const HWND handle = window.Handle();
    const int hooks_before = window.destroyed;  // OpenWindow tears down whatever was there first
    DestroyWindow(handle);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_EQ(window.destroyed - hooks_before, 1);
    EXPECT_EQ(QuitPosted(), exit_on_close);
  }
}

TEST_F(Win32WindowTest, TearDownDestroysWithoutReenteringOrQuitting) {
  RecordingWindow window;
  window.SetExitOnClose(true);
  ASSERT_TRUE(window.OpenWindow(L"kv teardown", kOrigin, kSize));
  const HWND handle = window.Handle();
  const int hooks_before = window.destroyed;
  window.TearDown();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(window.Handle(), nullptr);
  EXPECT_EQ(window.destroyed - hooks_before, 1);
  EXPECT_FALSE(QuitPosted());
  EXPECT_TRUE(ClassRegistered()) << "the object still lives";
}

TEST_F(Win32WindowTest, DestroyingTheObjectDestroysItsWindow) {
  HWND handle = nullptr;
  {
    Win32Window window;
    window.SetExitOnClose(true);
    ASSERT_TRUE(window.OpenWindow(L"kv object gone", kOrigin, kSize));
    handle = window.Handle();
  }
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_FALSE(QuitPosted());
}

// A parentless holder gives the content a life before it is attached.
struct ContentFixture {
  HWND holder = CreateWindowExW(0, L"STATIC", L"holder", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  HWND content = CreateWindowExW(0, L"STATIC", L"content", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, holder, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  ~ContentFixture() { DestroyWindow(holder); }
};

TEST_F(Win32WindowTest, ContentFillsTheClientAreaAndTakesTheFocus) {
  ContentFixture parts;
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv content", kOrigin, kSize));
  ShowWindow(window.Handle(), SW_SHOWNORMAL);
  window.AttachContent(parts.content);
  EXPECT_EQ(GetParent(parts.content), window.Handle());
  EXPECT_EQ(window.Content(), parts.content);
  EXPECT_TRUE(SameRect(ContentRect(parts.content), window.ClientArea()))
      << Describe(ContentRect(parts.content)) << " vs " << Describe(window.ClientArea());
  EXPECT_EQ(GetFocus(), parts.content);

  // WM_SIZE keeps it filling.
  SetWindowPos(window.Handle(), nullptr, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);
  const RECT client = window.ClientArea();
  EXPECT_GT(client.right, 640);
  EXPECT_TRUE(SameRect(ContentRect(parts.content), client))
      << Describe(ContentRect(parts.content)) << " vs " << Describe(client);

  // WM_ACTIVATE hands the focus back to it.
  SetFocus(window.Handle());
  ASSERT_EQ(GetFocus(), window.Handle());
  SendMessageW(window.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), parts.content);
}

TEST_F(Win32WindowTest, WithoutContentSizeAndActivationAreHarmless) {
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv no content", kOrigin, kSize));
  EXPECT_EQ(SendMessageW(window.Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 100)), 0);
  EXPECT_EQ(SendMessageW(window.Handle(), WM_ACTIVATE, WA_ACTIVE, 0), 0);
}

TEST_F(Win32WindowTest, DpiChangeAppliesTheSuggestedRectangle) {
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv dpi change", kOrigin, kSize));
  RECT suggested{100, 120, 100 + 1600, 120 + 900};
  EXPECT_EQ(SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested)),
            0);
  EXPECT_TRUE(SameRect(WindowRect(window.Handle()), suggested)) << Describe(WindowRect(window.Handle()));
  EXPECT_FALSE(IsWindowVisible(window.Handle())) << "a DPI change does not show the window";
}

// At the new DPI the window may not fit its monitor (1050 × 820 logical pixels at 150 % on a
// 1080-line screen): it is fitted to the work area and centred there. A maximised window's
// rectangle overhangs the work area by its frame, and it is the system's to place.
TEST_F(Win32WindowTest, DpiChangeFitsTheWindowToTheWorkArea) {
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv dpi change fit", kOrigin, kSize));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window.Handle(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  const LONG work_width = work.right - work.left;
  const LONG work_height = work.bottom - work.top;
  ASSERT_GE(work_width, 1000) << "the test needs a larger screen";

  RECT too_tall{work.left + 15, work.top + 15, work.left + 15 + 900, work.top + 15 + work_height + 150};
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&too_tall));
  const LONG left = work.left + (work_width - 900) / 2;
  const RECT fitted{left, work.top, left + 900, work.bottom};
  EXPECT_TRUE(SameRect(WindowRect(window.Handle()), fitted)) << Describe(WindowRect(window.Handle()));

  ShowWindow(window.Handle(), SW_SHOWNORMAL);
  ShowWindow(window.Handle(), SW_SHOWMAXIMIZED);
  RECT maximised = work;
  InflateRect(&maximised, 4, 4);
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&maximised));
  EXPECT_TRUE(SameRect(WindowRect(window.Handle()), maximised)) << Describe(WindowRect(window.Handle()));
}

// Another process can post or send WM_DPICHANGED with anything in it (posted, Wine lets
// any lparam through): nothing that cannot be the system's moves the window.
TEST_F(Win32WindowTest, DpiChangeIgnoresWhatCannotBeTheSystems) {
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv hostile dpi change", kOrigin, kSize));
  const RECT before = WindowRect(window.Handle());
  RECT plausible{100, 120, 100 + 1600, 120 + 900};
  RECT inverted{500, 500, 100, 100};
  RECT off_screen{32767, 32767, 32767 + 800, 32767 + 600};
  static const RECT kReadOnly{200, 200, 900, 700};
  struct Case {
    const char* what;
    WPARAM wparam;
    LPARAM lparam;
  };
  const Case cases[] = {
      {"null", MAKEWPARAM(120, 120), 0},
      {"a small number", MAKEWPARAM(120, 120), 1},
      {"unmapped", MAKEWPARAM(120, 120), static_cast<LPARAM>(0x7FFF0000)},
      {"misaligned", MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&plausible) + 1},
      {"different DPIs", MAKEWPARAM(120, 96), reinterpret_cast<LPARAM>(&plausible)},
      {"DPI 0", 0, reinterpret_cast<LPARAM>(&plausible)},
      {"DPI 65535", MAKEWPARAM(65535, 65535), reinterpret_cast<LPARAM>(&plausible)},
      {"inverted", MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&inverted)},
      {"off every monitor", MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&off_screen)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageW(window.Handle(), WM_DPICHANGED, c.wparam, c.lparam), 0) << c.what;
    ASSERT_TRUE(PostMessageW(window.Handle(), WM_DPICHANGED, c.wparam, c.lparam)) << c.what;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_TRUE(SameRect(WindowRect(window.Handle()), before)) << c.what << ": " << Describe(WindowRect(window.Handle()));
  }
  // Read-only memory is fine to read: the rectangle in it is plausible.
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&kReadOnly));
  EXPECT_TRUE(SameRect(WindowRect(window.Handle()), kReadOnly)) << Describe(WindowRect(window.Handle()));
}

// A posted WM_DPICHANGED whose pointer leads to a plausible rectangle in our own memory
// (another process can write one there) passes every check of the message itself; only
// that it was posted gives it away, and the filter blanks it wherever it is taken from the
// queue, a modal loop's PeekMessage included.
TEST_F(Win32WindowTest, PostedDpiChangesReachNoWindowWhileTheFilterLives) {
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv posted dpi change", kOrigin, kSize));
  const RECT before = WindowRect(window.Handle());
  static const RECT kPlausible{200, 200, 900, 700};
  const auto post_and_pump = [&] {
    ASSERT_TRUE(PostMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&kPlausible)));
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  };
  {
    const kv::win32::PostedDpiChangeFilter filter;
    ASSERT_TRUE(filter.active());
    post_and_pump();
    EXPECT_TRUE(SameRect(WindowRect(window.Handle()), before)) << Describe(WindowRect(window.Handle()));
    // What the system sends still arrives.
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&kPlausible));
    EXPECT_TRUE(SameRect(WindowRect(window.Handle()), kPlausible)) << Describe(WindowRect(window.Handle()));
  }
  // Without the filter the same message moves the window: the filter is what stops it.
  SetWindowPos(window.Handle(), nullptr, before.left, before.top, before.right - before.left,
               before.bottom - before.top, SWP_NOZORDER | SWP_NOACTIVATE);
  post_and_pump();
  EXPECT_TRUE(SameRect(WindowRect(window.Handle()), kPlausible)) << Describe(WindowRect(window.Handle()));
}

TEST(DpiChangeRect, TakesWhatCanBeOnTheScreen) {
  const RECT screen{0, 0, 1920, 1080};
  struct Case {
    RECT suggested;
    bool on_screen;
  };
  const Case cases[] = {
      {{100, 100, 900, 700}, true},
      {{-50, -20, 400, 300}, true},                  // partly off the screen
      {{100, 100, 100 + 5000, 100 + 4000}, true},    // larger than the screen: fitted later
      {{LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX}, true},
      {{100, 100, 100, 700}, false},   // empty
      {{900, 700, 100, 100}, false},   // inverted
      {{LONG_MAX, 0, LONG_MIN, 500}, false},  // inverted across the whole range
      {{1920, 0, 2500, 500}, false},   // beside the screen
      {{32767, 32767, 33567, 33367}, false},
      {{-900, -700, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(win32::OnScreen(c.suggested, screen), c.on_screen) << Describe(c.suggested);
  // Fitting a suggestion that spans the whole range gives the work area.
  const RECT work{0, 40, 1920, 1080};
  const RECT fitted = FitInWorkArea(RECT{LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX}, work);
  EXPECT_TRUE(SameRect(fitted, work)) << Describe(fitted);
}

// WM_DESTROY or WM_NCDESTROY from another process, the window living on: the object lets
// go of it as for a real close, so the program ends instead of running windowless.
TEST_F(Win32WindowTest, ALoneDestroyMessageEndsTheProgramOnce) {
  for (const UINT lone : {UINT{WM_NCDESTROY}, UINT{WM_DESTROY}}) {
    RecordingWindow window;
    window.SetExitOnClose(true);
    ASSERT_TRUE(window.OpenWindow(L"kv lone destroy", kOrigin, kSize));
    const HWND handle = window.Handle();
    const int hooks_before = window.destroyed;
    SendMessageW(handle, lone, 0, 0);
    EXPECT_EQ(window.Handle(), nullptr) << lone;
    EXPECT_EQ(window.destroyed - hooks_before, 1) << lone;
    EXPECT_TRUE(QuitPosted()) << lone;
    // The window no longer reaches the object: closing it now changes nothing there.
    const size_t seen = window.messages.size();
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle)) << lone;
    EXPECT_EQ(window.messages.size(), seen) << lone;
    EXPECT_EQ(window.destroyed - hooks_before, 1) << lone;
    EXPECT_FALSE(QuitPosted()) << lone;
  }
}

// Another process's WM_DESTROY or WM_NCDESTROY, sent or posted to a shown window, destroys
// nothing and so ends nothing; closing that window still does.
TEST_F(Win32WindowTest, DestructionMessagesThatAreNotTheSystemsEndNothing) {
  RecordingWindow window;
  window.SetExitOnClose(true);
  ASSERT_TRUE(window.OpenWindow(L"kv foreign destroy", kOrigin, kSize));
  const HWND handle = window.Handle();
  ShowWindow(handle, SW_SHOWNOACTIVATE);
  const int hooks_before = window.destroyed;
  for (const UINT message : {UINT{WM_DESTROY}, UINT{WM_NCDESTROY}}) {
    kv::test::SendFromAnotherThread(handle, message, 0, 0);
    ASSERT_TRUE(PostMessageW(handle, message, 0, 0));
    kv::test::PumpFor(50);
  }
  // (The pump took any quit message: the object's state tells.)
  EXPECT_EQ(window.Handle(), handle);
  EXPECT_EQ(window.destroyed, hooks_before);
  EXPECT_TRUE(IsWindowVisible(handle));

  // Closing, even from another process (the taskbar's "Close window"), destroys it.
  kv::test::SendFromAnotherThread(handle, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(window.Handle(), nullptr);
  EXPECT_EQ(window.destroyed - hooks_before, 1);
}

TEST_F(Win32WindowTest, OtherMessagesGoToTheDefaultProcedure) {
  RecordingWindow window;
  ASSERT_TRUE(window.OpenWindow(L"kv default", kOrigin, kSize));
  SendMessageW(window.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kv renamed"));
  wchar_t title[64] = {};
  GetWindowTextW(window.Handle(), title, 64);
  EXPECT_STREQ(title, L"kv renamed");
  EXPECT_TRUE(window.Saw(WM_SETTEXT));
}

}  // namespace
}  // namespace kv::host
