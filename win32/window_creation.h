#pragma once
// Ties a window to its object only for the CreateWindowEx this thread is running for that
// object. WM_NCCREATE carries the object pointer in its CREATESTRUCT, but any process on
// the desktop can send WM_NCCREATE (and WM_CREATE) to any window with a pointer of its own
// choosing, and DefWindowProc would take the sender's title from it too. A window
// procedure therefore takes the object only from the creation in progress here, and
// ignores the two messages otherwise.
//
//   WindowCreation creation(object);  // around the CreateWindowEx call
//   ... in the window procedure, at WM_NCCREATE: WindowCreation::Claim(window, lparam)
#include <windows.h>

namespace kv::win32 {

class WindowCreation {
 public:
  // `object` is what the CreateWindowEx call passes as its creation parameter.
  explicit WindowCreation(void* object) : object_(object), outer_(current_) { current_ = this; }
  ~WindowCreation() { current_ = outer_; }
  WindowCreation(const WindowCreation&) = delete;
  WindowCreation& operator=(const WindowCreation&) = delete;

  // At WM_NCCREATE: the object of the creation running on this thread, once, for the
  // first window it creates and only with that object in its CREATESTRUCT; null for a
  // second WM_NCCREATE, or with no creation running (the CREATESTRUCT is not even read).
  //
  // InSendMessageEx is not asked: a creation may run while this thread handles a message
  // another thread sent, and Wine then answers for every message nested in that one. A
  // sender elsewhere cannot meet the conditions anyway: its message reaches this thread
  // only while it waits, never between CreateWindowEx's start and its WM_NCCREATE.
  static void* Claim(HWND window, LPARAM lparam) {
    WindowCreation* const creation = current_;
    if (creation == nullptr || creation->window_ != nullptr) return nullptr;
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    if (create == nullptr || create->lpCreateParams != creation->object_) return nullptr;
    creation->window_ = window;
    return creation->object_;
  }

  // Whether a WM_CREATE for `window` belongs to the creation running on this thread
  // (after Claim took the window).
  static bool IsCreating(HWND window) { return current_ != nullptr && current_->window_ == window; }

 private:

  void* const object_;
  HWND window_ = nullptr;
  WindowCreation* const outer_;  // a creation running when this one began (nested)
  // Per module and thread: the executable and each DLL have their own.
  static inline thread_local WindowCreation* current_ = nullptr;
};

}  // namespace kv::win32
