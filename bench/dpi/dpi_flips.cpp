// The program's private memory over DPI changes, as when the window is dragged back and
// forth between a 100 % and a 150 % monitor. Windows sends WM_DPICHANGED on the window's
// own thread and Wine never does, and one from another process is refused by design, so
// the window, the engine, the components and the UI program run here, in this process,
// and the changes are sent the way the system sends them. Each change waits for the frame
// at the new scale. Prints the private bytes when shown, after two changes (every cache
// has seen both scales), after N more changes between 96 and 144 DPI (first argument,
// 100), and after each of M sweeps through 24 scales and back (second argument, 3).
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "boundary/kv_engine_diagnostics.h"
#include "host/engine_window.h"
#include "host/monitor_dpi.h"
#include "tests/engine/message_pump.h"

namespace {

// The process's private bytes; 0 under Wine, which does not count them (run.sh then reads
// the Linux process's anonymous memory while this program waits).
double PrivateMegabytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  return static_cast<double>(counters.PrivateUsage) / (1024.0 * 1024.0);
}

// Changes the DPI as the system does and waits for the frame drawn at it.
bool ChangeDpi(const kv::host::EngineWindow& window, UINT dpi) {
  RECT frame{};
  GetWindowRect(window.Handle(), &frame);
  const LONG width = MulDiv(1050, static_cast<int>(dpi), 96);
  const LONG height = MulDiv(700, static_cast<int>(dpi), 96);
  RECT suggested{frame.left, frame.top, frame.left + width, frame.top + height};
  const uint64_t frames = KvViewWindowFramesProduced(window.Content());
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  return kv::test::PumpUntil([&] { return KvViewWindowFramesProduced(window.Content()) > frames; }, 5000);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int flips = argc > 1 ? _wtoi(argv[1]) : 100;
  const int sweeps = argc > 2 ? _wtoi(argv[2]) : 3;
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  kv::host::SetMonitorDpiSource(&KvMonitorDpi);
  auto window = std::make_unique<kv::host::EngineWindow>(kv::host::EngineProject{KV_DATA_DIR, {}});
  if (!window->OpenWindow(L"Kestrov VPN", kv::host::Point{10, 10}, kv::host::Size{1280, 720}) ||
      !kv::test::PumpUntil([&] { return IsWindowVisible(window->Handle()) != FALSE; }, 20000)) {
    std::fprintf(stderr, "the window did not open\n");
    return 1;
  }
  const auto change = [&](UINT dpi) {
    if (ChangeDpi(*window, dpi)) return true;
    std::fprintf(stderr, "no frame followed the change to %u DPI\n", dpi);
    return false;
  };
  // Prints the moment and the private bytes, then waits for a line on standard input
  // (or its end) while the memory is read from outside.
  const auto report = [&](const char* moment) {
    kv::test::PumpFor(500);
    std::printf("@ %s | %.1f MB\n", moment, PrivateMegabytes());
    std::fflush(stdout);
    char line[8];
    std::fgets(line, sizeof line, stdin);
  };
  kv::test::PumpFor(1000);
  report("shown, at 96 DPI");
  // The same sizes without a scale change: what a larger window alone leaves behind.
  const auto resize = [&](int width, int height) {
    const uint64_t frames = KvViewWindowFramesProduced(window->Content());
    SetWindowPos(window->Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return kv::test::PumpUntil([&] { return KvViewWindowFramesProduced(window->Content()) > frames; }, 5000);
  };
  RECT shown{};
  GetWindowRect(window->Handle(), &shown);
  if (!resize(MulDiv(1050, 144, 96), MulDiv(700, 144, 96)) || !resize(shown.right - shown.left, shown.bottom - shown.top)) {
    std::fprintf(stderr, "no frame followed a resize\n");
    return 1;
  }
  report("after a resize to the 144 DPI size and back, at 96 DPI");
  if (!change(144) || !change(96)) return 1;
  report("after 2 changes, 96 -> 144 -> 96");
  for (int flip = 0; flip < flips; ++flip) {
    if (!change(flip % 2 == 0 ? 144 : 96)) return 1;
  }
  char moment[96];
  std::snprintf(moment, sizeof moment, "after %d more changes between 96 and 144", flips);
  report(moment);
  // A sweep: every scale from 100 % to 300 % in steps of 8 DPI, then back to 96.
  for (int sweep = 1; sweep <= sweeps; ++sweep) {
    for (UINT dpi = 104; dpi <= 288; dpi += 8) {
      if (!change(dpi)) return 1;
    }
    if (!change(96)) return 1;
    std::snprintf(moment, sizeof moment, "after sweep %d through 24 scales, back at 96 DPI", sweep);
    report(moment);
  }
  window.reset();
  return 0;
}
