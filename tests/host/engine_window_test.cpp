// EngineWindow with the real engine DLL, the nine components and the UI program of the
// build's data folder, in one process under Wine: what the host owes the engine's view
// between the window's creation and its destruction.
#include "host/engine_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "boundary/kv_engine_diagnostics.h"
#include "host/monitor_dpi.h"
#include "tests/engine/message_pump.h"

namespace kv::host {
namespace {

constexpr Point kOrigin{10, 10};
constexpr Size kSize{1280, 720};

bool ViewFillsClientArea(const EngineWindow& window) {
  RECT client{};
  GetClientRect(window.Handle(), &client);
  RECT view{};
  GetWindowRect(window.Content(), &view);
  MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&view), 2);
  return EqualRect(&client, &view) != FALSE;
}

bool QuitPosted() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// Lets the view's frames come until none has come for 200 ms; the count then.
uint64_t SettledFrames(HWND view) {
  uint64_t before = KvViewWindowFramesProduced(view);
  for (int round = 0; round < 25; ++round) {
    kv::test::PumpFor(200);
    const uint64_t now = KvViewWindowFramesProduced(view);
    if (now == before) break;
    before = now;
  }
  return before;
}

std::unique_ptr<EngineWindow> OpenedWindow(const wchar_t* data_directory) {
  // As the program does: the host window's scale is the engine's.
  SetMonitorDpiSource(&KvMonitorDpi);
  auto window = std::make_unique<EngineWindow>(EngineProject{data_directory, {}});
  if (!window->OpenWindow(L"Kestrov VPN", kOrigin, kSize)) return nullptr;
  return window;
}

TEST(EngineWindowTest, HiddenUntilTheUiShowsItThenTheViewFollowsTheClientArea) {
  auto window = OpenedWindow(KV_TEST_DATA_DIR);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->Content(), nullptr);
  EXPECT_EQ(GetParent(window->Content()), window->Handle());
  EXPECT_TRUE(ViewFillsClientArea(*window));
  // The first frame has been forced by now; visibility is still the UI's to give.
  EXPECT_FALSE(IsWindowVisible(window->Handle()));

  ASSERT_TRUE(kv::test::PumpUntil([&] { return IsWindowVisible(window->Handle()) != FALSE; }, 20000))
      << "the UI never showed its window";
  wchar_t title[64] = {};
  GetWindowTextW(window->Handle(), title, 64);
  EXPECT_STREQ(title, L"Кестров VPN · Preview");
  EXPECT_TRUE(ViewFillsClientArea(*window)) << "after the UI sized the window";

  SetWindowPos(window->Handle(), nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(ViewFillsClientArea(*window)) << "after a resize";
}

TEST(EngineWindowTest, AFontChangeAsksTheEngineForAFreshFrame) {
  auto window = OpenedWindow(KV_TEST_DATA_DIR);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(kv::test::PumpUntil([&] { return IsWindowVisible(window->Handle()) != FALSE; }, 20000));
  const HWND view = window->Content();
  const uint64_t idle = SettledFrames(view);

  SendMessageW(window->Handle(), WM_NULL, 0, 0);
  EXPECT_EQ(SettledFrames(view), idle) << "an unrelated message changes nothing";
  SendMessageW(window->Handle(), WM_FONTCHANGE, 0, 0);
  EXPECT_TRUE(kv::test::PumpUntil([&] { return KvViewWindowFramesProduced(view) > idle; }, 5000))
      << "no new frame was made";
}

RECT FrameOf(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

// Windows sends WM_DPICHANGED when the window moves to a monitor of another scale. Wine
// never does and keeps answering GetDpiForWindow with the DPI the process started with,
// so the test sends it, and only the message's DPI can be right.
TEST(EngineWindowTest, ADpiChangeResizesToTheSuggestedRectangleAndRendersAtTheNewScale) {
  auto window = OpenedWindow(KV_TEST_DATA_DIR);
  ASSERT_NE(window, nullptr);
  const HWND handle = window->Handle();
  ASSERT_TRUE(kv::test::PumpUntil([&] { return IsWindowVisible(handle) != FALSE; }, 20000));
  ASSERT_GT(KvViewWindowScale(window->Content()), 0.0f);

  // Up to 150 % at a new size (above the minimum at either DPI, within the test screen),
  // then back to 100 % at that same size: no WM_SIZE comes then, and the scale must
  // change all the same.
  for (const UINT dpi : {144u, 96u}) {
    RECT suggested{40, 20, 40 + 900, 20 + 1000};
    const uint64_t framesBefore = SettledFrames(window->Content());
    EXPECT_EQ(SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested)), 0);
    const RECT frame = FrameOf(handle);
    EXPECT_TRUE(EqualRect(&frame, &suggested)) << dpi;
    EXPECT_TRUE(ViewFillsClientArea(*window)) << dpi;
    EXPECT_FLOAT_EQ(KvViewWindowScale(window->Content()), dpi / 96.0f) << dpi;
    // The frame at the new scale gets drawn.
    EXPECT_GT(SettledFrames(window->Content()), framesBefore) << dpi;

    // The minimum size (420 × 650 logical) follows the new DPI.
    SetWindowPos(handle, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    const RECT shrunk = FrameOf(handle);
    EXPECT_EQ(shrunk.right - shrunk.left, static_cast<LONG>(420 * dpi / 96)) << dpi;
    EXPECT_EQ(shrunk.bottom - shrunk.top, static_cast<LONG>(650 * dpi / 96)) << dpi;
  }
}

// Only the system's WM_DPICHANGED changes the scale or the minimum size. One sent from
// another thread or process, even with a rectangle that is there to read, or posted with
// one that is not, changes nothing anywhere.
TEST(EngineWindowTest, DpiChangesThatAreNotTheSystemsChangeNothing) {
  auto window = OpenedWindow(KV_TEST_DATA_DIR);
  ASSERT_NE(window, nullptr);
  const HWND handle = window->Handle();
  ASSERT_TRUE(kv::test::PumpUntil([&] { return IsWindowVisible(handle) != FALSE; }, 20000));
  const float scale = KvViewWindowScale(window->Content());
  ASSERT_GT(scale, 0.0f);

  RECT suggested{40, 20, 40 + 900, 20 + 1000};
  kv::test::SendFromAnotherThread(handle, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  for (const UINT dpi : {1u, 960u, 65535u}) {
    ASSERT_TRUE(PostMessageW(handle, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), static_cast<LPARAM>(0x7FFF0000)));
  }
  kv::test::PumpFor(300);
  EXPECT_FLOAT_EQ(KvViewWindowScale(window->Content()), scale);

  // The minimum size (420 × 650 logical) is still the window's own DPI's.
  SetWindowPos(handle, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
  const RECT shrunk = FrameOf(handle);
  EXPECT_EQ(shrunk.right - shrunk.left, static_cast<LONG>(420 * scale));
  EXPECT_EQ(shrunk.bottom - shrunk.top, static_cast<LONG>(650 * scale));
}

TEST(EngineWindowTest, ClosingReleasesTheEngineBeforeTheLoopEnds) {
  auto window = OpenedWindow(KV_TEST_DATA_DIR);
  ASSERT_NE(window, nullptr);
  window->SetExitOnClose(true);
  const HWND view = window->Content();
  ASSERT_TRUE(kv::test::PumpUntil([&] { return IsWindowVisible(window->Handle()) != FALSE; }, 20000));

  SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(view)) << "the view outlived its window";
  EXPECT_TRUE(QuitPosted());
  // Only one UI program runs in a process: a second window gets an engine only because
  // the first one's is gone already, with its object still alive.
  auto second = OpenedWindow(KV_TEST_DATA_DIR);
  EXPECT_NE(second, nullptr) << "the first engine was not released";
}

TEST(EngineWindowTest, WithoutTheUiProgramTheWindowIsNotOpened) {
  auto window = std::make_unique<EngineWindow>(EngineProject{L"Z:\\nonexistent-kestrov-data", {}});
  EXPECT_FALSE(window->OpenWindow(L"Kestrov VPN", kOrigin, kSize));
  const HWND handle = window->Handle();
  EXPECT_FALSE(handle != nullptr && IsWindowVisible(handle));
  window.reset();
  EXPECT_FALSE(handle != nullptr && IsWindow(handle)) << "the window outlived its object";
}

}  // namespace
}  // namespace kv::host
