#include "host/win32_window.h"

#include <optional>
#include <utility>

#include "host/frame_theme.h"
#include "host/monitor_dpi.h"
#include "host/running_instance.h"
#include "host/screen_placement.h"
#include "host/window_class_name.h"
#include "host/window_class_registry.h"
#include "win32/dpi_change.h"
#include "win32/system_library.h"
#include "win32/window_creation.h"
#include "win32/window_destruction.h"

namespace kv::host {
namespace {

// Logical pixels to physical ones, truncated toward zero.
int Scale(int logical, double scale) { return static_cast<int>(logical * scale); }

// Lets the system scale the frame and caption of a per-monitor (v1) aware window; Windows
// 10 1607 and later only, hence the lookup. Per-monitor v2 does this by itself; Wine 8
// exports the function but does nothing in it. Calling it is harmless either way.
void EnableFrameDpiScaling(HWND window) {
  const auto user32 = win32::LoadSystemLibrary(L"User32.dll");
  if (auto enable = win32::SystemFunction<BOOL(WINAPI*)(HWND)>(user32.get(), "EnableNonClientDpiScaling")) {
    enable(window);
  }
}

// WM_SETTINGCHANGE's lParam: a section name, or null for changes that have none.
bool NamesColourSet(LPARAM lparam) {
  const auto* section = reinterpret_cast<const wchar_t*>(lparam);
  return section != nullptr && lstrcmpW(section, L"ImmersiveColorSet") == 0;
}

// The suggested rectangle keeps the window's logical size at the new DPI, which may not
// fit the new monitor (1050 × 820 at 150 % is taller than a 1080-line screen): the window
// is then fitted to that monitor's work area and centred there. A maximised window's
// rectangle overhangs the work area by its frame, and it stays the system's.
RECT PlaceAfterDpiChange(HWND window, const RECT& suggested) {
  if (IsZoomed(window) || IsIconic(window)) return suggested;
  const RECT work = WorkAreaNearest(suggested);
  return IsRectEmpty(&work) ? suggested : FitInWorkArea(suggested, work);
}

Win32Window* ObjectOf(HWND window) {
  return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

int Win32Window::liveWindowCount = 0;

Win32Window::Win32Window() { ++liveWindowCount; }

Win32Window::~Win32Window() {
  --liveWindowCount;
  TearDown();
}

bool Win32Window::OpenWindow(const wchar_t* title, Point origin, Size size) {
  if (ActivateRunningInstance(title, false)) return false;
  TearDown();
  WindowClassRegistry::Instance().EnsureRegistered();

  const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
  const double scale = MonitorDpi(monitor) / 96.0;
  const win32::WindowCreation creation(this);
  // No WS_VISIBLE: the UI shows the window once its first content is ready.
  const HWND window = CreateWindowExW(0, kWindowClassName, title, WS_OVERLAPPEDWINDOW, Scale(origin.x, scale),
                                      Scale(origin.y, scale), Scale(size.width, scale), Scale(size.height, scale),
                                      nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr) return false;
  ApplyFrameTheme(window);
  return OnWindowCreated();
}

void Win32Window::TearDown() {
  OnWindowDestroyed();
  if (window_ != nullptr) {
    const HWND window = std::exchange(window_, nullptr);
    // Cut the window loose first: its WM_DESTROY must not tear this object down a second
    // time, nor post the quit message for a window the program is replacing or dropping.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
  content_ = nullptr;  // destroyed with its parent
  if (liveWindowCount == 0) WindowClassRegistry::Instance().Unregister();
}

void Win32Window::AttachContent(HWND content) {
  content_ = content;
  // SetParent leaves the style alone: content is expected to be a WS_CHILD window.
  SetParent(content, window_);
  FitContent();
  SetFocus(content);
}

RECT Win32Window::ClientArea() const {
  RECT area{};
  GetClientRect(window_, &area);
  return area;
}

void Win32Window::FitContent() {
  if (content_ == nullptr) return;
  const RECT area = ClientArea();
  MoveWindow(content_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE || message == WM_CREATE) {
    // Only OpenWindow's own creation: another process can send either message with a
    // pointer and a title of its choosing, and neither may reach the object or the
    // default processing (which would retitle the window).
    if (message == WM_NCCREATE) {
      // Messages before this one (WM_GETMINMAXINFO) reach no object; that is fine.
      auto* self = static_cast<Win32Window*>(win32::WindowCreation::Claim(window, lparam));
      if (self == nullptr) return FALSE;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      EnableFrameDpiScaling(window);
      self->window_ = window;
    } else if (!win32::WindowCreation::IsCreating(window)) {
      return 0;
    }
  }
  Win32Window* self = ObjectOf(window);
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  // Another process's destruction message destroys nothing: neither it nor the default
  // processing may end the program while its window stays. Closing destroys the window
  // from inside WM_CLOSE, which may itself come from another process (the taskbar's
  // "Close window"): Wine's InSendMessageEx then speaks for the nested messages too.
  if ((message == WM_DESTROY || message == WM_NCDESTROY) && !self->closing_ && !win32::IsSystemDestruction(window)) {
    return 0;
  }
  // The window's last message, normally after WM_DESTROY (which let go of the window
  // already); alone, the object lets go of the window here.
  if (message == WM_NCDESTROY) self->LoseWindow(window);
  return self->HandleMessage(window, message, wparam, lparam);
}

void Win32Window::LoseWindow(HWND window) {
  // From here on no message reaches the object: it may be gone before the handle is.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (window_ == nullptr) return;  // WM_DESTROY came first and did this
  window_ = nullptr;
  TearDown();
  // Also for a lone WM_DESTROY or WM_NCDESTROY of this thread while the window lives on:
  // a program whose window object is gone must not keep running (and holding the
  // instance mutex) without one.
  if (exit_on_close_) PostQuitMessage(0);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE: {
      // The default processing destroys the window: the destruction is ours.
      closing_ = true;
      const LRESULT result = DefWindowProcW(window, message, wparam, lparam);
      closing_ = false;
      return result;
    }
    case WM_DESTROY:
      LoseWindow(window);
      return 0;
    case WM_DPICHANGED:
      // A message that cannot be the system's, or an implausible rectangle, moves nothing.
      if (const std::optional<win32::DpiChange> change = win32::SystemDpiChange(wparam, lparam)) {
        const RECT placed = PlaceAfterDpiChange(window, change->suggested);
        SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_SIZE:
      FitContent();
      return 0;
    case WM_ACTIVATE:
      if (content_ != nullptr) SetFocus(content_);
      return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplyFrameTheme(window);
      return 0;
    case WM_SETTINGCHANGE:
      // Windows announces a change of the light/dark app setting this way, with the
      // section name "ImmersiveColorSet"; the colorization message does not come for it.
      if (NamesColourSet(lparam)) ApplyFrameTheme(window);
      return DefWindowProcW(window, message, wparam, lparam);
    case WM_DISPLAYCHANGE:
      KeepOnScreen(window);
      return DefWindowProcW(window, message, wparam, lparam);
    default:
      // The window passed in, not window_: after WM_DESTROY (WM_NCDESTROY) window_ is
      // already null and the default processing still has to run.
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool Win32Window::OnWindowCreated() { return true; }

void Win32Window::OnWindowDestroyed() {}

}  // namespace kv::host
