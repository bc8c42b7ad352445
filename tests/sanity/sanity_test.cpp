/*
 * Checks that a test runs and, on Windows, that a window of the built-in STATIC class can be
 * created.
 */
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif
TEST(Sanity, Runs) {
#ifdef _WIN32
  HWND w = CreateWindowExW(0, L"STATIC", L"x", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(w, nullptr);
  DestroyWindow(w);
#endif
  EXPECT_EQ(1 + 1, 2);
}
