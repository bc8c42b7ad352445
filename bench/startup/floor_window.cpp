// The floor for start-up figures: what the program's design makes it do before its first
// frame, and nothing more. The minimal window, plus a single-threaded COM apartment on the
// UI thread, plus a child view window that fills the client area and paints it from a
// 32-bit top-down DIB (a frame buffer drawn in one call, as the engine presents). The
// buffer is filled with one colour: the time to draw a real frame is the program's own.
#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <vector>

namespace {

constexpr wchar_t kTopClass[] = L"KestrovFloorWindow";
constexpr wchar_t kViewClass[] = L"KestrovFloorView";

// The view's frame buffer, BGRA, resized to the client area.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
Frame g_frame;

// The frame is drawn when the view gets its size, so that the first one is ready before
// the window shows (as the program's is).
void DrawFrame(int width, int height) {
  g_frame.width = width;
  g_frame.height = height;
  g_frame.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFF4F1FAu);
}

void PaintView(HWND view) {
  const int width = g_frame.width;
  const int height = g_frame.height;
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(view, &paint);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  if (width > 0 && height > 0) {
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), g_frame.pixels.data(), &info, DIB_RGB_COLORS);
  }
  EndPaint(view, &paint);
}

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the frame covers every pixel
    case WM_SIZE:
      DrawFrame(LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_PAINT:
      PaintView(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

LRESULT CALLBACK TopProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      if (const HWND view = GetWindow(window, GW_CHILD)) {
        MoveWindow(view, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool Register(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = name;
  return RegisterClassExW(&window_class) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (!Register(instance, kTopClass, &TopProcedure) || !Register(instance, kViewClass, &ViewProcedure)) return 1;
  const HWND window = CreateWindowExW(0, kTopClass, L"Floor window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                      CW_USEDEFAULT, 1050, 820, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  RECT client{};
  GetClientRect(window, &client);
  if (CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, window, nullptr,
                      instance, nullptr) == nullptr) {
    return 1;
  }
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}
