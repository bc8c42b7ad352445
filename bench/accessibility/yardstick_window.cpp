// The yardstick for the screen-reader benchmark: a window whose accessible objects are all
// Wine's (or Windows') own. Its view answers WM_GETOBJECT for its client with the system's
// standard client object, created in this process and marshalled to the walker like the
// program's, and holds 13 labels, so a walk reads a client and its children from another
// process as it does in the program. Whatever memory this process keeps per walk is the
// system's share of a cross-process walk. Closed with WM_CLOSE.
#include <windows.h>
#include <oleacc.h>

namespace {

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_GETOBJECT && static_cast<LONG>(lparam) == static_cast<LONG>(OBJID_CLIENT)) {
    IAccessible* client = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, static_cast<LONG>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&client)))) {
      return 0;
    }
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wparam, client);
    client->Release();
    return answer;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK TopProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  WNDCLASSW top{};
  top.lpfnWndProc = TopProc;
  top.hInstance = instance;
  top.lpszClassName = L"KvAccessibleYardstick";
  WNDCLASSW view{};
  view.lpfnWndProc = ViewProc;
  view.hInstance = instance;
  view.lpszClassName = L"KvAccessibleYardstickView";
  if (!RegisterClassW(&top) || !RegisterClassW(&view)) return 1;
  const HWND window = CreateWindowExW(0, top.lpszClassName, L"Accessible yardstick", WS_OVERLAPPEDWINDOW, 10, 10, 800,
                                      600, nullptr, nullptr, instance, nullptr);
  const HWND content = CreateWindowExW(0, view.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 780, 560, window,
                                       nullptr, instance, nullptr);
  if (window == nullptr || content == nullptr) return 1;
  for (int i = 0; i < 13; ++i) {
    CreateWindowExW(0, L"STATIC", L"A label to read", WS_CHILD | WS_VISIBLE, 10, 10 + i * 40, 300, 30, content, nullptr,
                    instance, nullptr);
  }
  ShowWindow(window, SW_SHOW);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  return 0;
}
