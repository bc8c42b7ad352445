#include "engine/frame_clock.h"

#include <algorithm>

#include "win32/system_library.h"

namespace kv::win32 {
namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803); named here for older headers.
// Older systems refuse the flag, and the timer is made without it.
constexpr DWORD kHighResolutionTimer = 0x00000002;
// How long the clock rests before the raised timer resolution is given back.
constexpr DWORD kRestoreResolutionMs = 250;

using TimePeriodFunction = UINT(WINAPI*)(UINT);

}  // namespace

FrameClock::FrameClock(HWND target, UINT message, std::unique_ptr<DisplayTiming> timing)
    : target_(target),
      message_(message),
      timing_(std::move(timing)),
      wanted_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  timer_.reset(CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS));
  highResolution_ = timer_ != nullptr;
  if (!timer_) timer_.reset(CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
}

FrameClock::~FrameClock() {
  if (stop_) SetEvent(stop_.get());
  if (thread_.joinable()) thread_.join();
  RaiseResolution(false);
}

void FrameClock::Want() {
  if (!wanted_ || !stop_ || !timer_) return;
  SetEvent(wanted_.get());
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void FrameClock::Run() {
  int64_t lastTick = 0;
  int64_t lastPeriod = 0;
  int64_t phase = 0;
  for (;;) {
    const HANDLE waits[] = {stop_.get(), wanted_.get()};
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, resolutionRaised_ ? kRestoreResolutionMs : INFINITE);
    if (woke == WAIT_TIMEOUT) {
      RaiseResolution(false);
      continue;
    }
    if (woke != WAIT_OBJECT_0 + 1) return;  // stopped, or the wait itself failed

    const int64_t now = CounterNow();
    // After a rest the clock's own refreshes (when the system gives none) start now.
    if (lastTick == 0 || now - lastTick >= lastPeriod) phase = now;
    const RefreshSchedule schedule = timing_->Schedule(target_, phase);
    const int64_t tick = NextTick(schedule, now, lastTick);
    if (tick > now && !WaitUntil(tick)) return;
    lastTick = tick;
    lastPeriod = schedule.period;
    // A frame wanted before this point is served by this tick.
    ResetEvent(wanted_.get());
    if (!posted_.exchange(true) &&
        !PostMessageW(target_, message_, static_cast<WPARAM>(schedule.period), static_cast<LPARAM>(schedule.refresh))) {
      posted_ = false;
    }
  }
}

bool FrameClock::WaitUntil(int64_t when) {
  const int64_t now = CounterNow();
  if (when <= now) return true;
  if (!highResolution_) RaiseResolution(true);
  // Relative, in 100 ns units.
  const int64_t frequency = CounterFrequency();
  LARGE_INTEGER due{};
  due.QuadPart = -std::max<int64_t>((when - now) * 10'000'000 / frequency, 1);
  if (!SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE)) {
    Sleep(static_cast<DWORD>((when - now) * 1000 / frequency));
    return WaitForSingleObject(stop_.get(), 0) != WAIT_OBJECT_0;
  }
  const HANDLE waits[] = {stop_.get(), timer_.get()};
  return WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1;
}

void FrameClock::RaiseResolution(bool raise) {
  if (raise == resolutionRaised_) return;
  if (!winmm_) winmm_ = LoadSystemLibrary(L"winmm.dll");
  const auto change = SystemFunction<TimePeriodFunction>(winmm_.get(), raise ? "timeBeginPeriod" : "timeEndPeriod");
  if (change == nullptr) return;
  change(1);
  resolutionRaised_ = raise;
}

}  // namespace kv::win32
