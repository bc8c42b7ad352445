#pragma once
// A plain top-level window standing in for the host's: it adopts the engine's view the way
// the host does (SetParent, then sized to the client area) and offers its messages.
#include <windows.h>

namespace kv::test {

class TestWindow {
 public:
  // A window whose client area is `width` x `height`, shown or hidden.
  TestWindow(int width, int height, bool visible);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND window() const { return window_; }
  void Adopt(HWND content);

 private:
  HWND window_ = nullptr;
};

}  // namespace kv::test
