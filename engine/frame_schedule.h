#pragma once
// When frames start and when they are shown: a display's refreshes as a regular schedule
// of performance-counter ticks (QueryPerformanceCounter), and the frame clock's choices on
// it. Pure functions: the system's timing is read elsewhere (frame_timing.h).
#include <cstdint>
#include <optional>

namespace kv::win32 {

// A display's refreshes: one every `period` counter ticks, one of them at `refresh`.
struct RefreshSchedule {
  int64_t period = 0;   // > 0
  int64_t refresh = 0;  // any one refresh: only its phase matters
  friend constexpr bool operator==(RefreshSchedule, RefreshSchedule) = default;
};

// The compositor's own timing (DwmGetCompositionTimingInfo): its period and its last
// vertical blank, in counter ticks.
struct CompositorTiming {
  int64_t period = 0;
  int64_t refresh = 0;
};

// The refresh rate of a monitor that reports none (0 or 1 mean "the hardware's default").
inline constexpr int kDefaultRefreshHz = 60;

// The schedule frames follow on a monitor refreshing `monitorHz` times a second: the
// compositor's when it has one within 5 % of that rate (its refreshes are the real ones);
// otherwise the monitor's rate with the phase of `phase` (a compositor that composes another
// monitor, or none at all). `frequency` is the counter's ticks per second.
RefreshSchedule ChooseSchedule(std::optional<CompositorTiming> compositor, int monitorHz, int64_t frequency,
                               int64_t phase);

// The first refresh strictly after `time`.
int64_t NextRefresh(const RefreshSchedule& schedule, int64_t time);

// When the clock ticks next, asked at `now` with the last tick at `lastTick` (0 before the
// first). After a period or more without one, at once: the first frame after a rest is not
// held back for a refresh. Otherwise the first refresh more than a quarter period after the
// last tick, which is the earliest a frame can start that aims past the last one's refresh
// (FrameTarget), so one refresh never gets two frames.
int64_t NextTick(const RefreshSchedule& schedule, int64_t now, int64_t lastTick);

// The refresh that a frame begun at `now` is shown at: the next one that is more than a
// quarter period away (a frame begun just before a refresh misses it). A frame begun late
// aims at a later refresh: a late frame is skipped, never queued behind another.
int64_t FrameTarget(const RefreshSchedule& schedule, int64_t now);

}  // namespace kv::win32
