/*
 * Gives tests a real window and a way to run its messages. The constructor creates the window with
 * a plain class procedure, then swaps in one that finds its object through the window's user data
 * and asks the handler first. Pumping has to happen on the thread that created the window, because
 * message queues belong to threads.
 */
#include "tests/extensions/test_window.h"

namespace kv::extensions::testing {
namespace {

constexpr wchar_t kClassName[] = L"KestrovComponentTestWindow";

void RegisterClassOnce() {
  static const bool registered = [] {
    WNDCLASSEXW klass{};
    klass.cbSize = sizeof(klass);
    klass.lpfnWndProc = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
      return DefWindowProcW(window, message, wparam, lparam);
    };
    klass.hInstance = GetModuleHandleW(nullptr);
    klass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    klass.lpszClassName = kClassName;
    return RegisterClassExW(&klass) != 0;
  }();
  (void)registered;
}

}  // namespace

TestWindow::TestWindow(Handler handler, const wchar_t* title) : handler_(std::move(handler)) {
  RegisterClassOnce();
  window_ = CreateWindowExW(0, kClassName, title, WS_OVERLAPPEDWINDOW, 10, 10, 1280, 720, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  // Subclassed after creation so that the handler sees the messages of a finished window.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The object pointer is stored before this swap because Procedure reads it on its first message.
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TestWindow::Procedure));
  view_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, window_, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
  // Also destroys the child view. The handler still gets the closing messages, as members are
  // destroyed only after this body.
  if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK TestWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  LRESULT result = 0;
  if (self != nullptr && self->handler_ && self->handler_(window, message, wparam, lparam, &result)) return result;
  return DefWindowProcW(window, message, wparam, lparam);
}

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeout_ms) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  while (!done()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return done();
    // Short slices: `done` may wait for something that sends no message (a process end).
    const DWORD slice = static_cast<DWORD>(deadline - now < 20 ? deadline - now : 20);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, slice, QS_ALLINPUT);
    MSG message;
    // Emptied completely on each pass: MsgWaitForMultipleObjects does not wake again for messages
    // already seen in the queue.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return true;
}

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // For `C:\t\a.exe` the last backslash is at index 4, so the first 5 characters, `C:\t\`, are
  // kept. With no backslash, npos + 1 wraps to 0 and the result is empty.
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

}  // namespace kv::extensions::testing
