// Helper program: a host window in a process of its own.
//   test_window_app geometry TITLE         opens the window at (10, 10), 1280 x 720 logical
//                                          pixels, reports where it went and ends
//   test_window_app instance TITLE STATE   opens the window, puts it in STATE (hidden,
//                                          normal, minimized, maximized), signals ready and
//                                          runs until the window is closed
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "host/monitor_dpi.h"
#include "win32/handle_owners.h"
#include "host/win32_window.h"
#include "tests/host/child_report.h"

namespace {

using kv::host::test::ReportLine;

constexpr kv::host::Point kOrigin{10, 10};
constexpr kv::host::Size kSize{1280, 720};

int Geometry(const wchar_t* title) {
  kv::host::Win32Window window;
  if (!window.OpenWindow(title, kOrigin, kSize)) return 2;
  RECT frame{};
  GetWindowRect(window.Handle(), &frame);
  const HMONITOR monitor = MonitorFromWindow(window.Handle(), MONITOR_DEFAULTTONEAREST);
  ReportLine("dpi " + std::to_string(kv::host::MonitorDpi(monitor)));
  ReportLine("rect " + std::to_string(frame.left) + " " + std::to_string(frame.top) + " " +
             std::to_string(frame.right - frame.left) + " " + std::to_string(frame.bottom - frame.top));
  ReportLine(std::string("visible ") + (IsWindowVisible(window.Handle()) ? "1" : "0"));
  return 0;
}

int ShowCommandFor(const std::wstring& state) {
  if (state == L"normal") return SW_SHOWNORMAL;
  if (state == L"minimized") return SW_SHOWMINIMIZED;
  if (state == L"maximized") return SW_SHOWMAXIMIZED;
  return SW_HIDE;
}

int Instance(const wchar_t* title, const std::wstring& state) {
  kv::host::Win32Window window;
  if (!window.OpenWindow(title, kOrigin, {640, 400})) return 2;
  const HWND content = CreateWindowExW(0, L"STATIC", L"Kestrov VPN host window: content area",
                                       WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, 0, 0, 10, 10,
                                       window.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  window.AttachContent(content);
  window.SetExitOnClose(true);
  ShowWindow(window.Handle(), ShowCommandFor(state));
  kv::host::test::SignalReady();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int main() {
  int count = 0;
  const kv::win32::UniqueArgv argv(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!argv || count < 3) return 3;
  const std::wstring mode = argv.get()[1];
  const std::wstring title = argv.get()[2];
  const std::wstring state = count > 3 ? argv.get()[3] : L"";
  if (mode == L"geometry") return Geometry(title.c_str());
  if (mode == L"instance") return Instance(title.c_str(), state);
  return 3;
}
