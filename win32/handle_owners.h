#pragma once
// One owner type per kind of Win32 handle the program's files keep, each releasing its
// handle with the one function that kind needs. Shared by the executable, the engine DLL,
// the component DLLs and the Windows tests.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace kv::win32 {

struct WindowCloser { void operator()(HWND window) const { DestroyWindow(window); } };
struct ModuleCloser { void operator()(HMODULE module) const { FreeLibrary(module); } };
struct GdiObjectCloser { void operator()(HGDIOBJ object) const { DeleteObject(object); } };
struct MemoryDcCloser { void operator()(HDC dc) const { DeleteDC(dc); } };
struct KernelHandleCloser { void operator()(HANDLE handle) const { CloseHandle(handle); } };
struct HookCloser { void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); } };
// Memory the system hands out with LocalAlloc (CommandLineToArgvW's array).
struct LocalMemoryCloser { void operator()(void* memory) const { LocalFree(memory); } };

using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowCloser>;
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectCloser>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectCloser>;
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcCloser>;
// Kernel objects: processes, events, mutexes. Not for the pseudo-handles GetCurrentProcess
// gives, nor for INVALID_HANDLE_VALUE answers (file functions), which are not null.
using UniqueKernelHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, KernelHandleCloser>;
using UniqueArgv = std::unique_ptr<LPWSTR, LocalMemoryCloser>;
using UniqueHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookCloser>;

// A DC from GetDC (of a window, or of the screen for a null window), given back with
// ReleaseDC against the same window.
class ScreenDc {
 public:
  explicit ScreenDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~ScreenDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace kv::win32
