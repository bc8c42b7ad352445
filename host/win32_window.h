#pragma once
// The host's top-level window: created hidden and scaled to its monitor's DPI, its frame
// following the user's light/dark setting, with one child "content" window kept filling
// the client area. A derived class puts its content in through the hooks below.
#include <windows.h>

namespace kv::host {

struct Point {
  int x = 0;
  int y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

class Win32Window {
 public:
  Win32Window();
  // Destroys the native window if it still exists. The hooks are virtual calls made from
  // here, where the derived part is already gone: a derived class releases what it put
  // in the window in its own destructor.
  virtual ~Win32Window();

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window, hidden, at `origin` and `size` in logical pixels (96 per inch)
  // scaled to the DPI of the monitor nearest `origin`. False when a running instance has
  // a window titled `title` (it is brought forward instead), when creation fails or when
  // OnWindowCreated refuses.
  bool OpenWindow(const wchar_t* title, Point origin, Size size);

  // Runs OnWindowDestroyed, destroys the native window if there is one, and unregisters
  // the window class once no window object lives. The window is detached first, so its
  // WM_DESTROY does not come back here (nor post the quit message).
  void TearDown();

  // Makes `content` the child that fills the client area and gets the keyboard focus.
  void AttachContent(HWND content);

  // With true, destroying the window posts the quit message.
  void SetExitOnClose(bool exit_on_close) { exit_on_close_ = exit_on_close; }

  RECT ClientArea() const;
  HWND Handle() const { return window_; }
  HWND Content() const { return content_; }

  // The window class's procedure: ties a window to its object at creation and hands each
  // later message to the object's HandleMessage.
  static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 protected:
  // Handles the messages of the window; a derived class passes what it does not handle on
  // to this implementation.
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Called once the window exists; false makes OpenWindow fail.
  virtual bool OnWindowCreated();
  // Called by TearDown: when the window goes away, and also when there is no window (the
  // start of OpenWindow, destruction after WM_DESTROY). Must release idempotently.
  virtual void OnWindowDestroyed();

 private:
  void FitContent();
  // The window is going (WM_DESTROY or WM_NCDESTROY, the system's or another process's):
  // detach it, tear down, and post the quit message with exit-on-close. Once per window.
  void LoseWindow(HWND window);

  bool exit_on_close_ = false;
  bool closing_ = false;    // inside WM_CLOSE's default processing, which destroys the window
  HWND window_ = nullptr;   // null before creation and after destruction
  HWND content_ = nullptr;  // the child filling the client area

  // Window objects alive in the process: the class stays registered while any lives.
  // Main thread only.
  static int liveWindowCount;
};

}  // namespace kv::host
