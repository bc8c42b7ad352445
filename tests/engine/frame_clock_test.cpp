// The view's frame clock, in this process: its schedule (pure), the compositor's timing
// read through a stand-in for DwmGetCompositionTimingInfo (Wine has no compositor, so this
// is the only place its path runs here), and the clock's thread posting ticks to a window.
// Counts, not times: a loaded machine makes ticks late and fewer, never more.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/frame_clock.h"
#include "engine/frame_schedule.h"
#include "engine/frame_timing.h"
#include "tests/engine/message_pump.h"

namespace kv::test {
namespace {

using win32::CompositorTiming;
using win32::RefreshSchedule;

// ---- the schedule ----

TEST(FrameSchedule, RefreshesTicksAndTargets) {
  const RefreshSchedule s{100, 1030};  // refreshes at ..., 930, 1030, 1130, ...
  struct Case {
    const char* what;
    int64_t got, want;
  } cases[] = {
      {"the next refresh after a time between two", win32::NextRefresh(s, 1000), 1030},
      {"a refresh itself is not after itself", win32::NextRefresh(s, 1030), 1130},
      {"a time before the schedule's own refresh", win32::NextRefresh(s, 500), 530},
      {"the first tick comes at once", win32::NextTick(s, 1000, 0), 1000},
      {"after a period without a tick, at once", win32::NextTick(s, 1000, 900), 1000},
      {"a frame wanted soon after a tick waits for the next refresh", win32::NextTick(s, 1040, 1030), 1130},
      {"after a tick at once early in a period, the refresh that ends it", win32::NextTick(s, 1010, 1000), 1030},
      {"after a tick at once just before a refresh, not that refresh", win32::NextTick(s, 1015, 1010), 1130},
      {"a frame begun at a refresh is shown at the next", win32::FrameTarget(s, 1031), 1130},
      {"a frame begun just before a refresh misses it", win32::FrameTarget(s, 1010), 1130},
      {"a frame begun late aims at a later refresh", win32::FrameTarget(s, 1150), 1230},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(FrameSchedule, TheCompositorsTimingWhenItAgreesWithTheMonitor) {
  constexpr int64_t kFrequency = 10'000'000;  // counter ticks per second
  const CompositorTiming at60{166'667, 5'000'123};
  struct Case {
    const char* what;
    std::optional<CompositorTiming> compositor;
    int monitorHz;
    RefreshSchedule want;
  } cases[] = {
      {"the compositor's period and phase", at60, 60, {166'667, 5'000'123}},
      {"a 59 Hz monitor still agrees with a 59.94 Hz compositor", CompositorTiming{166'833, 7}, 59, {166'833, 7}},
      {"a compositor composing another monitor's rate", at60, 144, {kFrequency / 144, 42}},
      {"no compositor (Wine; composition off)", std::nullopt, 75, {kFrequency / 75, 42}},
      {"a monitor that does not say: 60 Hz", std::nullopt, 1, {kFrequency / 60, 42}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win32::ChooseSchedule(c.compositor, c.monitorHz, kFrequency, 42), c.want) << c.what;
  }
}

// ---- the compositor's timing, through a stand-in ----

DWM_TIMING_INFO reported{};
HRESULT reportedResult = S_OK;

HRESULT WINAPI FakeCompositionTiming(HWND window, DWM_TIMING_INFO* info) {
  if (window != nullptr || info == nullptr || info->cbSize != sizeof(DWM_TIMING_INFO)) return E_INVALIDARG;
  if (FAILED(reportedResult)) return reportedResult;
  *info = reported;
  info->cbSize = sizeof(DWM_TIMING_INFO);
  return S_OK;
}

TEST(FrameTiming, TheCompositorsVerticalBlankSetsTheTicksOfItsMonitor) {
  reported = {};
  reportedResult = S_OK;
  const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  const int hz = win32::MonitorRefreshHz(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY));
  const int64_t period = win32::CounterFrequency() / (hz > 1 ? hz : win32::kDefaultRefreshHz);

  // Windows with composition: the compositor's refreshes.
  reported.qpcRefreshPeriod = static_cast<QPC_TIME>(period);
  reported.qpcVBlank = 123'456'789;
  win32::SystemDisplayTiming composed(&FakeCompositionTiming);
  EXPECT_EQ(composed.Schedule(window, 42), (RefreshSchedule{period, 123'456'789}));

  // Composition off (Windows 7), or a report without a vertical blank (Wine's stand-in):
  // the monitor's rate with the clock's own phase.
  reportedResult = static_cast<HRESULT>(0x80263001);  // DWM_E_COMPOSITIONDISABLED
  EXPECT_EQ(composed.Schedule(window, 42), (RefreshSchedule{period, 42}));
  reportedResult = S_OK;
  reported.qpcVBlank = 0;
  EXPECT_EQ(composed.Schedule(window, 42), (RefreshSchedule{period, 42}));
  DestroyWindow(window);
}

// ---- the clock's thread ----

// A fixed schedule: the refreshes the stand-in compositor would report.
class FixedTiming final : public win32::DisplayTiming {
 public:
  explicit FixedTiming(RefreshSchedule schedule) : schedule_(schedule) {}
  RefreshSchedule Schedule(HWND, int64_t) override { return schedule_; }

 private:
  RefreshSchedule schedule_;
};

constexpr UINT kTick = WM_APP + 7;

struct Ticks {
  std::vector<RefreshSchedule> schedules;
  win32::FrameClock* clock = nullptr;
  bool wantMore = false;
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<Ticks*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != kTick || self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    self->clock->Received();
    self->schedules.push_back(win32::FrameClock::ScheduleOf(wparam, lparam));
    if (self->wantMore) self->clock->Want();
    return 0;
  }
};

struct FrameClockTest : ::testing::Test {
  void SetUp() override {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Ticks::Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KestrovFrameClockTest";
    RegisterClassExW(&windowClass);
    window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&ticks));
    schedule = {win32::CounterFrequency() / 50, win32::CounterNow() + 12345};  // 50 Hz, some phase
    clock = std::make_unique<win32::FrameClock>(window, kTick, std::make_unique<FixedTiming>(schedule));
    ticks.clock = clock.get();
  }
  void TearDown() override {
    clock.reset();
    DestroyWindow(window);
  }

  HWND window = nullptr;
  RefreshSchedule schedule;
  Ticks ticks;
  std::unique_ptr<win32::FrameClock> clock;
};

TEST_F(FrameClockTest, TicksOnlyWhileWantedAndAtMostOncePerRefresh) {
  // Nothing wanted: no tick.
  PumpFor(100);
  EXPECT_TRUE(ticks.schedules.empty());

  // Wanted again after every tick for a while: about one tick per refresh (50 Hz), each
  // carrying the display's schedule, and never more than one per refresh.
  ticks.wantMore = true;
  const int64_t start = win32::CounterNow();
  clock->Want();
  PumpFor(400);
  ticks.wantMore = false;
  const double periods = static_cast<double>(win32::CounterNow() - start) / static_cast<double>(schedule.period);
  EXPECT_LE(static_cast<double>(ticks.schedules.size()), periods + 2);
  EXPECT_GE(ticks.schedules.size(), 3u) << "the clock barely ticked";
  for (const RefreshSchedule& s : ticks.schedules) EXPECT_EQ(s, schedule);

  // No longer wanted: the clock rests.
  PumpFor(60);
  const size_t settled = ticks.schedules.size();
  PumpFor(200);
  EXPECT_EQ(ticks.schedules.size(), settled) << "ticks went on with no frame wanted";
}

TEST_F(FrameClockTest, ALateUiThreadFindsOneTickNotABacklog) {
  // The UI thread is busy (does not pump) while frames are wanted again and again.
  for (int i = 0; i < 10; ++i) {
    clock->Want();
    Sleep(25);
  }
  MSG message;
  int queued = 0;
  while (PeekMessageW(&message, window, kTick, kTick, PM_REMOVE)) ++queued;
  EXPECT_EQ(queued, 1);
}

}  // namespace
}  // namespace kv::test
