/*
 * Ties Win32 handles to scope. The closers serve as unique_ptr deleters, which are not run for a
 * null handle; ScreenDc is a class of its own because releasing its DC also takes the window.
 */
#pragma once
// One owner type per kind of Win32 handle the engine keeps.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace kv::win32 {

// DestroyWindow works only on the thread that created the window, so the owner must be destroyed
// there.
struct WindowCloser { void operator()(HWND window) const { DestroyWindow(window); } };
struct ModuleCloser { void operator()(HMODULE module) const { FreeLibrary(module); } };
struct GdiObjectCloser { void operator()(HGDIOBJ object) const { DeleteObject(object); } };
struct MemoryDcCloser { void operator()(HDC dc) const { DeleteDC(dc); } };

using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowCloser>;
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectCloser>;
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcCloser>;

// A DC from GetDC, given back with ReleaseDC.
class ScreenDc {
 public:
  explicit ScreenDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~ScreenDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  // A copy would release the same DC twice.
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace kv::win32
