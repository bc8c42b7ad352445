#pragma once
// A top-level window for component tests: hidden at first, with a child standing in for
// the engine's view, that offers every message to a test-chosen handler before the
// default procedure.
#include <windows.h>

#include <functional>
#include <string>

namespace kv::extensions::testing {

class TestWindow {
 public:
  // Returns true when it handled the message, with the answer in *result.
  using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;

  explicit TestWindow(Handler handler = nullptr, const wchar_t* title = L"Kestrov VPN");
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND window() const { return window_; }
  HWND view() const { return view_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  Handler handler_;
  HWND window_ = nullptr;
  HWND view_ = nullptr;
};

// Handles this thread's messages until `done` says so or `timeout_ms` passes; returns
// the last answer of `done`.
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeout_ms);

// The folder of the running test program, with a trailing backslash.
std::wstring ProgramFolder();

}  // namespace kv::extensions::testing
