#pragma once
// The view's frame clock. A frame starts on one of its ticks, never at the end of the frame
// before, and at most once per refresh of the display the view is on.
//
// One small thread: it sleeps on an event while no frame is wanted (no timer, no wake-up);
// once one is, it waits for the display's next refresh (frame_schedule.h; a high-resolution
// waitable timer where the system has one) and posts one tick message to the view. A tick
// still in the queue is never joined by another: a UI thread that is late finds one tick,
// not a backlog. The UI thread never blocks on the display, so input waiting is never held
// up by a refresh.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/frame_schedule.h"
#include "engine/frame_timing.h"
#include "win32/handle_owners.h"

namespace kv::win32 {

class FrameClock {
 public:
  // Ticks go to `target` as `message`: wParam the refresh period, lParam one refresh of the
  // schedule (both in counter ticks; ScheduleOf reads them back).
  FrameClock(HWND target, UINT message, std::unique_ptr<DisplayTiming> timing);
  // Stops the thread (a tick it posted may still arrive; the message then finds no clock).
  ~FrameClock();
  FrameClock(const FrameClock&) = delete;
  FrameClock& operator=(const FrameClock&) = delete;

  // UI thread: a frame is wanted; a tick follows at the next refresh (at once after a rest).
  void Want();
  // UI thread, on the tick message: the next tick may be posted.
  void Received() { posted_ = false; }
  // Any thread: the displays changed; the next tick reads their timing again.
  void DisplayChanged() { timing_->DisplayChanged(); }

  static RefreshSchedule ScheduleOf(WPARAM wparam, LPARAM lparam) {
    return {static_cast<int64_t>(wparam), static_cast<int64_t>(lparam)};
  }

 private:
  void Run();
  // Waits until counter time `when`; false when asked to stop meanwhile.
  bool WaitUntil(int64_t when);
  // Without a high-resolution timer, the system's timer resolution is raised (1 ms) while
  // ticks come, and restored once the clock has rested a while.
  void RaiseResolution(bool raise);

  const HWND target_;
  const UINT message_;
  std::unique_ptr<DisplayTiming> timing_;
  UniqueKernelHandle wanted_;  // auto-reset
  UniqueKernelHandle stop_;    // manual reset
  UniqueKernelHandle timer_;
  bool highResolution_ = false;
  UniqueModule winmm_;
  bool resolutionRaised_ = false;
  std::atomic<bool> posted_{false};
  std::thread thread_;  // started by the first Want()
};

}  // namespace kv::win32
