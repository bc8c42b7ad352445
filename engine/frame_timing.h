#pragma once
// Where the frame clock learns a display's timing. On Windows with desktop composition the
// compositor reports its refresh period and last vertical blank (DwmGetCompositionTimingInfo,
// looked up at run time: Windows 7 with composition off fails it, Wine has no compositor);
// otherwise the monitor's refresh rate (EnumDisplaySettings) sets the period.
#include <windows.h>
#include <dwmapi.h>

#include <atomic>
#include <cstdint>
#include <optional>

#include "engine/frame_schedule.h"
#include "win32/handle_owners.h"

namespace kv::win32 {

// The performance counter: now, and its ticks per second.
int64_t CounterNow();
int64_t CounterFrequency();

// DwmGetCompositionTimingInfo's shape.
using CompositionTimingFunction = HRESULT(WINAPI*)(HWND, DWM_TIMING_INFO*);

// What `get` reports for the whole desktop (the window must be null since Windows 8.1);
// nothing when it is null, fails, or reports no period or no vertical blank.
std::optional<CompositorTiming> ReadCompositorTiming(CompositionTimingFunction get);

// The refresh rate `monitor` runs at, in Hz; 0 when it does not say (EnumDisplaySettings
// reports 0 or 1 for "the hardware's default").
int MonitorRefreshHz(HMONITOR monitor);

// The schedule for the monitor a window is on; the clock's thread asks it before every tick.
class DisplayTiming {
 public:
  virtual ~DisplayTiming() = default;
  // The refreshes of the monitor `window` is on; `phase` is
  // the refresh to keep to when the system gives none.
  virtual RefreshSchedule Schedule(HWND window, int64_t phase) = 0;
  // Any thread: the display's mode (and with it perhaps its rate) changed.
  virtual void DisplayChanged() {}
};

// The system's: the compositor's timing, and the rate of the window's monitor, read again
// when the window moves to another monitor or a display's mode changes.
class SystemDisplayTiming final : public DisplayTiming {
 public:
  // `compositor` stands in for DwmGetCompositionTimingInfo (tests); null looks it up, on
  // the clock's thread when it first ticks.
  explicit SystemDisplayTiming(CompositionTimingFunction compositor = nullptr)
      : compositor_(compositor), lookedUp_(compositor != nullptr) {}
  RefreshSchedule Schedule(HWND window, int64_t phase) override;
  void DisplayChanged() override { stale_ = true; }

 private:
  UniqueModule dwmapi_;
  CompositionTimingFunction compositor_ = nullptr;
  bool lookedUp_ = false;
  int64_t frequency_ = CounterFrequency();
  HMONITOR monitor_ = nullptr;
  int monitorHz_ = 0;
  std::atomic<bool> stale_{true};
};

}  // namespace kv::win32
