#pragma once
// A window object that counts its hooks and records the messages that reach it.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "host/win32_window.h"

namespace kv::host::test {

class RecordingWindow : public Win32Window {
 public:
  int created = 0;
  int destroyed = 0;
  bool accept_creation = true;
  std::vector<UINT> messages;

  bool Saw(UINT message) const { return std::find(messages.begin(), messages.end(), message) != messages.end(); }

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    messages.push_back(message);
    return Win32Window::HandleMessage(window, message, wparam, lparam);
  }
  bool OnWindowCreated() override {
    ++created;
    return accept_creation;
  }
  void OnWindowDestroyed() override { ++destroyed; }
};

}  // namespace kv::host::test
