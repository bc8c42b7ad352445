/*
 * Registers and unregisters the host's window class, with one flag making repeated calls harmless.
 * The class routes its windows' messages to Win32Window::StaticWindowProc.
 */
#include "host/window_class_registry.h"

#include <windows.h>

#include "host/win32_window.h"
#include "host/window_class_name.h"

namespace kv::host {
namespace {
constexpr WORD kAppIconResource = 101;
}

WindowClassRegistry& WindowClassRegistry::Instance() {
  static WindowClassRegistry* const instance = new WindowClassRegistry();
  return *instance;
}

void WindowClassRegistry::EnsureRegistered() {
  if (registered_) return;
  const HINSTANCE module = GetModuleHandleW(nullptr);
  // Fields not set below stay zero; with no background brush, the default processing does not
  // erase the client area.
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = &Win32Window::StaticWindowProc;
  window_class.hInstance = module;
  // Null in a program without the icon resource (the tests): the system's default icon.
  window_class.hIcon = LoadIconW(module, MAKEINTRESOURCEW(kAppIconResource));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kWindowClassName;
  RegisterClassExW(&window_class);
  registered_ = true;
}

void WindowClassRegistry::Unregister() {
  if (!registered_) return;
  // The name and module must match those used to register. After a refusal the flag stays set, so
  // EnsureRegistered does not register again and a later call here can retry.
  if (UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr))) registered_ = false;
}

}  // namespace kv::host
