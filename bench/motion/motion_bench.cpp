// kv_motion_bench [--runs N] DATA_DIRECTORY
//
// The engine DLL with the real UI program in a 1050 x 820 window, driven as a user would:
// the pointer coming to rest on a navigation destination (its hover fading in), a sweep of
// the pointer across the navigation bar, a click on a tab, the dialog opened from the
// keyboard and closed with Escape. For each it reports the frames the engine produced, the
// most of them within any 100 ms, the time from the input to the last frame, and the
// processor time the process spent meanwhile (GetProcessTimes: all threads, the picture
// and clock threads included); medians of N runs (5), the 100 ms figure the largest seen.
// Under Wine on the machine's display (or a private Xvfb: bench/motion/run.sh).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "boundary/kv_engine_api.h"
#include "boundary/kv_engine_diagnostics.h"

namespace {

constexpr int kWidth = 1050;
constexpr int kHeight = 820;
const uint8_t kEncodedNull[] = {0};
const uint8_t kEncodedTrue[] = {2};

int64_t Counter() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double Milliseconds(int64_t ticks) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double ProcessorMs() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  const auto value = [](FILETIME t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return static_cast<double>(value(kernel) + value(user)) / 10'000.0;
}

void Pump(DWORD milliseconds, const std::function<bool()>& done = {}) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done && done()) return;
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 20)), QS_ALLINPUT);
  }
}

void AnswerNull(void*, const char*, const uint8_t*, size_t, KvReply* reply) {
  KvReplySuccess(reply, kEncodedNull, sizeof kEncodedNull);
}
void AnswerTrue(void*, const char*, const uint8_t*, size_t, KvReply* reply) {
  KvReplySuccess(reply, kEncodedTrue, sizeof kEncodedTrue);
}

// Every frame's time, through the next-frame callback armed again after each.
struct FrameLog {
  KvEngine* engine = nullptr;
  std::vector<int64_t> times;
  static void Produced(void* self) {
    auto* log = static_cast<FrameLog*>(self);
    log->times.push_back(Counter());
    KvEngineSetNextFrameCallback(log->engine, &FrameLog::Produced, log);
  }
};

struct Scenario {
  const char* name;
  // Gives the input (the view's window, its scale) and returns when it has all been given.
  std::function<void(HWND, float)> act;
  // Brings the program back to where the scenario starts (not measured).
  std::function<void(HWND, float)> undo;
};

struct Measure {
  std::vector<double> frames, spanMs, cpuMs;
  int most100 = 0;
};

LPARAM At(float x, float y, float scale) {
  return MAKELPARAM(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

// Lets frames come until none has come for 300 ms (or 10 s passed).
void Settle(KvEngine* engine) {
  uint64_t before = ~uint64_t{0};
  for (int round = 0; round < 33 && KvEngineFramesProduced(engine) != before; ++round) {
    before = KvEngineFramesProduced(engine);
    Pump(300);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = 5;
  const wchar_t* data = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::wcscmp(argv[i], L"--runs") == 0 && i + 1 < argc) runs = std::max(1, _wtoi(argv[++i]));
    else data = argv[i];
  }
  if (data == nullptr) {
    std::fprintf(stderr, "usage: kv_motion_bench [--runs N] DATA_DIRECTORY\n");
    return 2;
  }

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"KestrovMotionBench";
  RegisterClassExW(&windowClass);
  const HWND top = CreateWindowExW(0, windowClass.lpszClassName, L"Motion bench", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                   kWidth, kHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
  const char* arguments[] = {"--motion-bench"};
  const KvProject project{data, arguments, 1};
  KvViewController* controller = KvCreateViewController(kWidth, kHeight, &project);
  KvEngine* engine = KvViewControllerEngine(controller);
  KvView* view = KvViewControllerView(controller);
  if (top == nullptr || engine == nullptr || view == nullptr) {
    std::fprintf(stderr, "the engine did not start: %s\n", KvViewControllerStartError(controller));
    return 1;
  }
  KvRegistrarSetChannelHandler(KvEngineRegistrarForName(engine, "Windowing"), "kestrov/windowing", &AnswerNull, nullptr);
  KvRegistrarSetChannelHandler(KvEngineRegistrarForName(engine, "Launcher"), "kestrov/launcher", &AnswerTrue, nullptr);
  const HWND target = KvViewWindow(view);
  SetParent(target, top);
  MoveWindow(target, 0, 0, kWidth, kHeight, TRUE);
  ShowWindow(top, SW_SHOWNORMAL);
  SetFocus(target);
  KvViewControllerForceRedraw(controller);
  Pump(3000, [&] { return KvEngineFramesProduced(engine) > 0; });
  Settle(engine);
  const float scale = KvViewWindowScale(target);

  // Logical pixels of the 1050 x 820 layout: the navigation bar's destinations sit at the
  // bottom, at a sixth, a half and five sixths of the width.
  const float navY = kHeight / scale - 40;
  const float myTicketX = kWidth / scale * 5 / 6;
  const float homeX = kWidth / scale / 6;
  const std::vector<Scenario> scenarios = {
      {"pointer comes to rest on a destination (hover fades in)",
       [&](HWND v, float s) { PostMessageW(v, WM_MOUSEMOVE, 0, At(myTicketX, navY, s)); },
       [&](HWND v, float s) { PostMessageW(v, WM_MOUSEMOVE, 0, At(myTicketX, navY - 200, s)); }},
      {"pointer sweeps across the navigation bar (40 moves in 400 ms)",
       [&](HWND v, float s) {
         for (int i = 0; i < 40; ++i) {
           PostMessageW(v, WM_MOUSEMOVE, 0, At(homeX + (myTicketX - homeX) * i / 39, navY, s));
           Pump(10);
         }
       },
       [&](HWND v, float s) { PostMessageW(v, WM_MOUSEMOVE, 0, At(myTicketX, navY - 200, s)); }},
      {"tab change by a click (My ticket)",
       [&](HWND v, float s) {
         PostMessageW(v, WM_LBUTTONDOWN, MK_LBUTTON, At(myTicketX, navY, s));
         PostMessageW(v, WM_LBUTTONUP, 0, At(myTicketX, navY, s));
       },
       [&](HWND v, float s) {
         PostMessageW(v, WM_LBUTTONDOWN, MK_LBUTTON, At(homeX, navY, s));
         PostMessageW(v, WM_LBUTTONUP, 0, At(homeX, navY, s));
         Settle(engine);
         PostMessageW(v, WM_MOUSEMOVE, 0, At(myTicketX, navY - 200, s));
       }},
      {"dialog entering (Tab, then Enter on the information button)",
       [&](HWND v, float) { PostMessageW(v, WM_KEYDOWN, VK_RETURN, 1); },
       [&](HWND v, float) { PostMessageW(v, WM_KEYDOWN, VK_ESCAPE, 1); }},
  };

  // The dialog's scenario starts with the focus on the top bar's information button.
  PostMessageW(target, WM_KEYDOWN, VK_TAB, 1);
  Settle(engine);

  FrameLog log{engine, {}};
  std::vector<Measure> measures(scenarios.size());
  for (int run = 0; run < runs; ++run) {
    for (size_t i = 0; i < scenarios.size(); ++i) {
      log.times.clear();
      KvEngineSetNextFrameCallback(engine, &FrameLog::Produced, &log);
      const uint64_t framesBefore = KvEngineFramesProduced(engine);
      const double cpuBefore = ProcessorMs();
      const int64_t start = Counter();
      scenarios[i].act(target, scale);
      Settle(engine);
      const double cpu = ProcessorMs() - cpuBefore;
      KvEngineSetNextFrameCallback(engine, nullptr, nullptr);
      Measure& m = measures[i];
      m.frames.push_back(static_cast<double>(KvEngineFramesProduced(engine) - framesBefore));
      m.spanMs.push_back(log.times.empty() ? 0.0 : Milliseconds(log.times.back() - start));
      m.cpuMs.push_back(cpu);
      for (size_t a = 0; a < log.times.size(); ++a) {
        size_t b = a;
        while (b < log.times.size() && Milliseconds(log.times[b] - log.times[a]) < 100.0) ++b;
        m.most100 = std::max(m.most100, static_cast<int>(b - a));
      }
      scenarios[i].undo(target, scale);
      Settle(engine);
    }
  }

  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  std::printf("| transition | frames | most in 100 ms | input to last frame | processor time |\n");
  std::printf("|---|---|---|---|---|\n");
  for (size_t i = 0; i < scenarios.size(); ++i) {
    const Measure& m = measures[i];
    std::printf("| %s | %.0f | %d | %.0f ms | %.0f ms |\n", scenarios[i].name, median(m.frames), m.most100,
                median(m.spanMs), median(m.cpuMs));
  }
  std::printf("\n%d runs, scale %.2f, median of each (the 100 ms column: the most seen)\n", runs, scale);
  KvDestroyViewController(controller);
  DestroyWindow(top);
  return 0;
}
