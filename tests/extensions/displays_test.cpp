// Screen retrieval against the displays Wine reports for the test's X screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "extensions/displays/display_info.h"
#include "tests/extensions/test_window.h"

namespace kv::extensions {
namespace {

// Edges may coincide: a display with no taskbar can have a work area equal to its bounds, and that
// counts as contained.
bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(Displays, ListIsConsistent) {
  const std::vector<DisplayInfo> displays = ListDisplays();
  ASSERT_FALSE(displays.empty());
  // Exactly one, so neither a missing primary display nor two of them passes.
  EXPECT_EQ(std::count_if(displays.begin(), displays.end(), [](const DisplayInfo& d) { return d.primary; }), 1);
  for (size_t i = 0; i < displays.size(); ++i) {
    const DisplayInfo& d = displays[i];
    // The id is the position in the list, so the third display has id 2.
    EXPECT_EQ(d.id, static_cast<int>(i));
    EXPECT_FALSE(d.name.empty());
    EXPECT_GT(d.bounds.right - d.bounds.left, 0);
    EXPECT_GT(d.bounds.bottom - d.bounds.top, 0);
    EXPECT_TRUE(Contains(d.bounds, d.work_area)) << d.name;
    EXPECT_GE(d.scale_factor, 1.0);
    // The primary display's top-left corner is the origin of the virtual screen.
    if (d.primary) {
      EXPECT_EQ(d.bounds.left, 0);
      EXPECT_EQ(d.bounds.top, 0);
    }
  }
}

TEST(Displays, WorkAreaOfAWindowIsItsDisplaysWorkArea) {
  testing::TestWindow window;
  const auto area = WorkAreaForWindow(window.window());
  ASSERT_TRUE(area);
  const std::vector<DisplayInfo> displays = ListDisplays();
  // Any display will do, since the test does not choose which one the window opens on.
  EXPECT_TRUE(std::any_of(displays.begin(), displays.end(),
                          [&](const DisplayInfo& d) { return EqualRect(&d.work_area, &*area); }));
  EXPECT_FALSE(WorkAreaForWindow(nullptr));
  // Once destroyed, the handle is still not null but names no window. That is a separate case from
  // the null one above, and both must give no area.
  HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  EXPECT_FALSE(WorkAreaForWindow(gone));
}

TEST(Displays, CursorPositionFollowsTheCursor) {
  // Different values for x and y, so that a swapped pair fails.
  ASSERT_TRUE(SetCursorPos(123, 45));
  const auto position = CursorPosition();
  ASSERT_TRUE(position);
  EXPECT_EQ(position->x, 123);
  EXPECT_EQ(position->y, 45);
}

}  // namespace
}  // namespace kv::extensions
