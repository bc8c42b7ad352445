/*
 * Makes a top-level window with default message handling, whose client area has the requested
 * size, and fits a child window into it. The constructor registers the window class first, as
 * creation by class name depends on it.
 */
#include "tests/engine/test_window.h"

namespace kv::test {
namespace {

constexpr wchar_t kClassName[] = L"KestrovEngineTestWindow";

ATOM RegisterOnce() {
  // The static's initialiser runs once however many windows are made; registering the same class
  // name twice would fail.
  static const ATOM atom = [] {
    WNDCLASSEXW window{};
    window.cbSize = sizeof(window);
    window.lpfnWndProc = DefWindowProcW;
    window.hInstance = GetModuleHandleW(nullptr);
    window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window.lpszClassName = kClassName;
    return RegisterClassExW(&window);
  }();
  return atom;
}

}  // namespace

TestWindow::TestWindow(int width, int height, bool visible) {
  RegisterOnce();
  RECT frame{0, 0, width, height};
  // Left and top become negative as the borders and caption are added, so the full size is right
  // minus left and bottom minus top.
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  window_ = CreateWindowExW(0, kClassName, L"Kestrov engine test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (window_ && visible) {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
  }
}

TestWindow::~TestWindow() {
  if (window_) DestroyWindow(window_);
}

void TestWindow::Adopt(HWND content) {
  SetParent(content, window_);
  RECT client{};
  GetClientRect(window_, &client);
  MoveWindow(content, 0, 0, client.right, client.bottom, TRUE);
  SetFocus(content);
}

}  // namespace kv::test
