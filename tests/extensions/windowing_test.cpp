// Window management on a real top-level window: from every start state the window ends
// normal, sized, centred, titled and with its minimum size; then show and focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "extensions/displays/display_info.h"
#include "extensions/support/wide_text.h"
#include "extensions/windowing/logical_size.h"
#include "extensions/windowing/minimum_size.h"
#include "extensions/windowing/window_preparation.h"
#include "extensions/windowing/work_area.h"
#include "tests/extensions/test_window.h"

namespace kv::extensions {
namespace {

using testing::PumpMessagesUntil;
using testing::TestWindow;

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(LogicalSize, ScalesAndTruncates) {
  struct Case {
    int logical;
    UINT dpi;
    int physical;
  };
  const Case cases[] = {{1050, 96, 1050}, {1050, 120, 1312}, {1050, 144, 1575}, {820, 120, 1025},    {420, 168, 735},
                        {650, 192, 1300}, {1, 144, 1},       {0, 144, 0},       {65535, 768, 524280}};
  for (const Case& c : cases) EXPECT_EQ(PhysicalFromLogical(c.logical, c.dpi), c.physical) << c.logical << "@" << c.dpi;
}

TEST(WorkArea, FramesAreFittedAndCentred) {
  const RECT area{100, 50, 2020, 1090};  // 1920 × 1040
  struct Case {
    const char* what;
    SIZE size;
    RECT frame;
  };
  const Case cases[] = {
      {"fits", {1050, 820}, {535, 160, 1585, 980}},
      {"odd leftovers round down", {1051, 821}, {534, 159, 1585, 980}},
      {"as large as the area", {1920, 1040}, {100, 50, 2020, 1090}},
      {"too tall: 1050 x 820 at 150 %", {1575, 1230}, {272, 50, 1847, 1090}},
      {"too wide", {2500, 600}, {100, 270, 2020, 870}},
      {"larger both ways fills the area", {3000, 2000}, {100, 50, 2020, 1090}},
  };
  for (const Case& c : cases) {
    const RECT frame = CentredFrame(area, c.size);
    EXPECT_TRUE(EqualRect(&frame, &c.frame)) << c.what << ": " << Describe(frame);
  }
  EXPECT_EQ(FittedSize(SIZE{420, 650}, RECT{0, 40, 1366, 600}).cy, 560) << "a minimum taller than the area";
  EXPECT_EQ(FittedSize(SIZE{420, 650}, RECT{0, 40, 1366, 600}).cx, 420);
}

int WorkArea(HWND window, RECT* area) {
  const auto found = WorkAreaForWindow(window);
  if (found) *area = *found;
  return found ? 1 : 0;
}

enum class StartState { kHidden, kNormal, kMinimised, kMaximised, kMaximisedThenMinimised };

class WindowingTest : public ::testing::TestWithParam<StartState> {
 protected:
  WindowingTest()
      : minimum_(WorkArea),
        window_([this](HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
          if (!minimum_.OfferMessage(window, message, wparam, lparam)) return false;
          *result = 0;
          return true;
        }) {}

  // The window is shown normally before it is maximised or minimised. Wine on an X server
  // without a window manager (our Xvfb) writes the X window's state property itself only
  // while the window is unmapped and reads it back on every move: a window maximised
  // while hidden would keep a stale "maximised" there and be maximised again by Wine
  // after any later resize, which no Windows desktop does.
  void Enter(StartState state) {
    if (state != StartState::kHidden) ShowWindow(hwnd(), SW_SHOWNORMAL);
    Settle();
    switch (state) {
      case StartState::kHidden:
      case StartState::kNormal:
        break;
      case StartState::kMinimised:
        ShowWindow(hwnd(), SW_SHOWMINIMIZED);
        break;
      case StartState::kMaximised:
        ShowWindow(hwnd(), SW_SHOWMAXIMIZED);
        break;
      case StartState::kMaximisedThenMinimised:
        ShowWindow(hwnd(), SW_SHOWMAXIMIZED);
        Settle();
        ShowWindow(hwnd(), SW_SHOWMINIMIZED);
        break;
    }
    Settle();
  }

  // Wine's X11 driver applies state changes in answer to X events; let them arrive.
  static void Settle() {
    PumpMessagesUntil([] { return false; }, 200);
  }

  static WindowOptions PreviewOptions() {
    WindowOptions options;
    options.size = SIZE{1050, 820};
    options.centre = true;
    options.minimum_size = SIZE{420, 650};
    options.title = WideFromUtf8("Кестров VPN · Preview");
    return options;
  }

  HWND hwnd() const { return window_.window(); }
  // Wine 8 treats every process as per-monitor DPI aware (it refuses the v2 context the
  // host's manifest asks for and keeps its default), so this is the prefix's LogPixels.
  UINT dpi() const { return GetDpiForWindow(hwnd()); }

  RECT work() const { return *WorkAreaForWindow(hwnd()); }

  // Logical to physical at this process's DPI, cut to the work area.
  SIZE Expected(int logical_width, int logical_height) const {
    return FittedSize(SIZE{PhysicalFromLogical(logical_width, dpi()), PhysicalFromLogical(logical_height, dpi())},
                      work());
  }

  MinimumSize minimum_;
  TestWindow window_;
};

TEST_P(WindowingTest, EndsNormalSizedCentredAndTitled) {
  Enter(GetParam());
  const bool was_visible = IsWindowVisible(hwnd()) != FALSE;

  ASSERT_TRUE(PrepareWindow(hwnd(), PreviewOptions(), WorkArea, minimum_));
  Settle();

  EXPECT_FALSE(IsIconic(hwnd()));
  EXPECT_FALSE(IsZoomed(hwnd()));
  EXPECT_EQ(IsWindowVisible(hwnd()) != FALSE, was_visible) << "preparing never changes visibility";
  // The whole window, frame included, inside the work area and centred there.
  RECT frame{};
  ASSERT_TRUE(GetWindowRect(hwnd(), &frame));
  const SIZE expected = Expected(1050, 820);
  const RECT area = work();
  EXPECT_EQ(frame.right - frame.left, expected.cx) << "DPI " << dpi();
  EXPECT_EQ(frame.bottom - frame.top, expected.cy) << "DPI " << dpi();
  EXPECT_EQ(frame.left, area.left + (area.right - area.left - expected.cx) / 2);
  EXPECT_EQ(frame.top, area.top + (area.bottom - area.top - expected.cy) / 2);

  wchar_t title[64] = {};
  GetWindowTextW(hwnd(), title, 64);
  EXPECT_EQ(Utf8FromWide(title), "Кестров VPN · Preview");

  // The minimum size answers the system's question and holds against resizing.
  // A work area smaller than the minimum lowers it to the work area's size.
  const SIZE minimum = Expected(420, 650);
  MINMAXINFO info{};
  SendMessageW(hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, minimum.cx);
  EXPECT_EQ(info.ptMinTrackSize.y, minimum.cy);
  SetWindowPos(hwnd(), nullptr, 0, 0, 200, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Settle();
  ASSERT_TRUE(GetWindowRect(hwnd(), &frame));
  EXPECT_EQ(frame.right - frame.left, minimum.cx);
  EXPECT_EQ(frame.bottom - frame.top, minimum.cy);
}

TEST_P(WindowingTest, ShowMakesItVisibleAndForegroundThenFocusReachesTheView) {
  Enter(GetParam());
  ASSERT_TRUE(PrepareWindow(hwnd(), PreviewOptions(), WorkArea, minimum_));
  ASSERT_TRUE(ShowTopLevelWindow(hwnd(), false));
  Settle();
  EXPECT_TRUE(IsWindowVisible(hwnd()));
  EXPECT_FALSE(IsIconic(hwnd()));
  EXPECT_FALSE(IsZoomed(hwnd()));
  EXPECT_EQ(GetForegroundWindow(), hwnd());

  SetFocus(nullptr);
  ASSERT_TRUE(FocusTopLevelWindow(hwnd(), window_.view()));
  EXPECT_EQ(GetForegroundWindow(), hwnd());
  EXPECT_EQ(GetFocus(), window_.view());
}

INSTANTIATE_TEST_SUITE_P(StartStates, WindowingTest,
                         ::testing::Values(StartState::kHidden, StartState::kNormal, StartState::kMinimised,
                                           StartState::kMaximised, StartState::kMaximisedThenMinimised));

TEST(Windowing, ShowInactiveLeavesTheForegroundAlone) {
  TestWindow other;
  TestWindow window;
  ShowWindow(other.window(), SW_SHOWNORMAL);
  SetForegroundWindow(other.window());
  PumpMessagesUntil([] { return false; }, 200);
  ASSERT_EQ(GetForegroundWindow(), other.window());

  ASSERT_TRUE(ShowTopLevelWindow(window.window(), true));  // hidden → shown
  PumpMessagesUntil([] { return false; }, 200);
  EXPECT_TRUE(IsWindowVisible(window.window()));
  EXPECT_EQ(GetForegroundWindow(), other.window());

  // A minimised window comes back too. Wine (no window manager on Xvfb) activates a
  // window it restores from minimised, so only the restoring is checked here.
  ShowWindow(window.window(), SW_SHOWMINIMIZED);
  PumpMessagesUntil([] { return false; }, 200);
  ASSERT_TRUE(ShowTopLevelWindow(window.window(), true));
  PumpMessagesUntil([] { return false; }, 200);
  EXPECT_TRUE(IsWindowVisible(window.window()));
  EXPECT_FALSE(IsIconic(window.window()));
}

// Another process can post or send WM_GETMINMAXINFO with any lparam: no write lands
// anywhere but a writable structure.
TEST(Windowing, MinimumSizeIgnoresAPointerToNoWritableMemory) {
  MinimumSize minimum(WorkArea);
  TestWindow window;
  WindowOptions options;
  options.minimum_size = SIZE{420, 650};
  ASSERT_TRUE(PrepareWindow(window.window(), options, WorkArea, minimum));
  static const MINMAXINFO kReadOnly{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
  for (const LPARAM bad : {LPARAM{0}, LPARAM{1}, LPARAM{0x7FFF0000}, reinterpret_cast<LPARAM>(&kReadOnly)}) {
    EXPECT_FALSE(minimum.OfferMessage(window.window(), WM_GETMINMAXINFO, 0, bad)) << bad;
  }
  MINMAXINFO info{};
  EXPECT_TRUE(minimum.OfferMessage(window.window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_GE(info.ptMinTrackSize.x, 420);
}

// A work area smaller than the window and than its minimum (a small screen at a large
// scale, or a large taskbar): the window fills it, and the user cannot make it smaller than
// the work area allows.
int SmallWorkArea(HWND, RECT* area) {
  *area = RECT{30, 40, 830, 540};  // 800 × 500
  return 1;
}

TEST(Windowing, AWorkAreaSmallerThanTheMinimumIsFilled) {
  MinimumSize minimum(SmallWorkArea);
  TestWindow window([&](HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    if (!minimum.OfferMessage(hwnd, message, wparam, lparam)) return false;
    *result = 0;
    return true;
  });
  WindowOptions options;
  options.size = SIZE{1050, 820};
  options.centre = true;
  options.minimum_size = SIZE{420, 650};
  ASSERT_TRUE(PrepareWindow(window.window(), options, SmallWorkArea, minimum));
  const UINT dpi = GetDpiForWindow(window.window());
  RECT frame{};
  GetWindowRect(window.window(), &frame);
  const RECT filled{30, 40, 830, 540};
  EXPECT_TRUE(EqualRect(&frame, &filled)) << Describe(frame);

  MINMAXINFO info{};
  SendMessageW(window.window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, std::min(PhysicalFromLogical(420, dpi), 800));
  EXPECT_EQ(info.ptMinTrackSize.y, 500);
  // Sizing it again keeps it there: the minimum does not push it past the work area.
  ASSERT_TRUE(PrepareWindow(window.window(), options, SmallWorkArea, minimum));
  GetWindowRect(window.window(), &frame);
  EXPECT_TRUE(EqualRect(&frame, &filled)) << Describe(frame);
}

TEST(Windowing, AbsentOptionsChangeNothingAndNoWindowFails) {
  MinimumSize minimum(WorkArea);
  TestWindow window;
  RECT before{};
  GetWindowRect(window.window(), &before);
  ASSERT_TRUE(PrepareWindow(window.window(), WindowOptions{}, WorkArea, minimum));
  RECT after{};
  GetWindowRect(window.window(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  MINMAXINFO info{};
  info.ptMinTrackSize = POINT{7, 7};
  EXPECT_FALSE(minimum.OfferMessage(window.window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(info.ptMinTrackSize.x, 7);

  EXPECT_FALSE(PrepareWindow(nullptr, WindowOptions{}, WorkArea, minimum));
  WindowOptions centred;
  centred.centre = true;
  EXPECT_FALSE(PrepareWindow(window.window(), centred, nullptr, minimum));
  WindowOptions sized;
  sized.size = SIZE{1050, 820};
  EXPECT_FALSE(PrepareWindow(window.window(), sized, nullptr, minimum)) << "no work area to fit the size to";
  EXPECT_FALSE(ShowTopLevelWindow(nullptr, false));
  EXPECT_FALSE(FocusTopLevelWindow(nullptr, nullptr));
}

}  // namespace
}  // namespace kv::extensions
