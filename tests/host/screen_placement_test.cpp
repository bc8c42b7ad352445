// A display change that leaves the host window outside every monitor's work area brings it
// back onto the nearest one, and one larger than the work area is fitted into it; a window
// that fits and is still (partly) on a screen stays where it is.
#include "host/screen_placement.h"

#include <gtest/gtest.h>

#include "host/win32_window.h"

namespace kv::host {
namespace {

TEST(ScreenPlacement, PositionInsideMovesAsLittleAsNeeded) {
  constexpr RECT kWork{0, 0, 1920, 1040};
  struct Case {
    const char* name;
    RECT frame;
    POINT expected;
  };
  const Case cases[] = {
      {"inside stays", {100, 100, 900, 700}, {100, 100}},
      {"right of the area", {3000, 200, 3800, 800}, {1120, 200}},
      {"below and left", {-5000, 2000, -4200, 2600}, {0, 440}},
      {"above", {50, -900, 850, -300}, {50, 0}},
      {"wider and taller than the area keeps its corner in view", {4000, 3000, 6000, 4200}, {0, 0}},
  };
  for (const Case& c : cases) {
    const POINT position = PositionInside(c.frame, kWork);
    EXPECT_EQ(position.x, c.expected.x) << c.name;
    EXPECT_EQ(position.y, c.expected.y) << c.name;
  }
  // A work area that does not start at the origin (a second monitor, a taskbar on top).
  const POINT shifted = PositionInside(RECT{-3000, 0, -2200, 600}, RECT{1920, 40, 3840, 1080});
  EXPECT_EQ(shifted.x, 1920);
  EXPECT_EQ(shifted.y, 40);
}

TEST(ScreenPlacement, FitInWorkAreaShrinksAndCentresOnlyWhatDoesNotFit) {
  constexpr RECT kWork{0, 40, 1920, 1080};  // 1920 × 1040, a taskbar on top
  struct Case {
    const char* name;
    RECT frame;
    RECT expected;
  };
  const Case cases[] = {
      {"fits: stays", {100, 100, 900, 700}, {100, 100, 900, 700}},
      {"fits, partly off the area: stays", {-300, 900, 500, 1500}, {-300, 900, 500, 1500}},
      {"as large as the area: stays", {0, 40, 1920, 1080}, {0, 40, 1920, 1080}},
      {"too tall: 1050 x 820 at 150 %", {15, 15, 15 + 1575, 15 + 1230}, {172, 40, 172 + 1575, 1080}},
      {"too wide", {-100, 200, 2300, 700}, {0, 310, 1920, 810}},
      {"larger both ways fills the area", {5000, 5000, 8000, 7000}, {0, 40, 1920, 1080}},
  };
  for (const Case& c : cases) {
    const RECT fitted = FitInWorkArea(c.frame, kWork);
    EXPECT_TRUE(EqualRect(&fitted, &c.expected))
        << c.name << ": " << fitted.left << "," << fitted.top << "," << fitted.right << "," << fitted.bottom;
  }
}

RECT FrameOf(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

RECT WorkAreaOf(HWND window) { return WorkAreaNearest(FrameOf(window)); }

// The real window: moved where a display change would have left it, then told of the
// change as the system tells every top-level window.
TEST(ScreenPlacement, ADisplayChangeBringsAnOffScreenWindowBack) {
  Win32Window window;
  ASSERT_TRUE(window.OpenWindow(L"kv display change", {10, 10}, {640, 400}));
  const HWND handle = window.Handle();
  ShowWindow(handle, SW_SHOWNORMAL);
  const RECT opened = FrameOf(handle);
  const LONG width = opened.right - opened.left;
  const LONG height = opened.bottom - opened.top;

  // Partly on the screen: left alone.
  SetWindowPos(handle, nullptr, -width / 2, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(handle, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_EQ(FrameOf(handle).left, -width / 2);

  // Far right of every monitor: back onto the nearest work area, its size kept.
  SetWindowPos(handle, nullptr, 20000, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(FrameOf(handle).left, 20000) << "the system refused the off-screen position";
  SendMessageW(handle, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  const RECT back = FrameOf(handle);
  const RECT work = WorkAreaOf(handle);
  EXPECT_EQ(back.right, work.right);
  EXPECT_EQ(back.top, 300);
  EXPECT_EQ(back.right - back.left, width);
  EXPECT_EQ(back.bottom - back.top, height);

  // Larger than the work area (as a lowered resolution leaves it): fitted and centred.
  const RECT area = WorkAreaOf(handle);
  const LONG area_width = area.right - area.left;
  // Just wider: the system keeps a window within the screen and its frame.
  SetWindowPos(handle, nullptr, 100, 50, area_width + 8, 400, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_GT(FrameOf(handle).right - FrameOf(handle).left, area_width) << "the system refused the size";
  SendMessageW(handle, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  const RECT fitted = FrameOf(handle);
  EXPECT_EQ(fitted.left, area.left);
  EXPECT_EQ(fitted.right, area.right);
  EXPECT_EQ(fitted.top, area.top + (area.bottom - area.top - 400) / 2);
  EXPECT_EQ(fitted.bottom - fitted.top, 400);

  // A minimised window keeps the system's own placement.
  SetWindowPos(handle, nullptr, 20000, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(handle, SW_MINIMIZE);
  EXPECT_FALSE(KeepOnScreen(handle));
}

}  // namespace
}  // namespace kv::host
