/*
 * Integer arithmetic on a grid of refreshes: ChooseSchedule picks the grid, and NextTick and
 * FrameTarget both find their place on it through NextRefresh.
 */
#include "engine/frame_schedule.h"

#include <algorithm>
#include <cmath>

namespace kv::win32 {

RefreshSchedule ChooseSchedule(std::optional<CompositorTiming> compositor, int monitorHz, int64_t frequency,
                               int64_t phase) {
  const int hz = monitorHz > 1 ? monitorHz : kDefaultRefreshHz;
  const int64_t monitorPeriod = std::max<int64_t>(frequency / hz, 1);
  if (compositor && compositor->period > 0) {
    const double ratio = static_cast<double>(compositor->period) / static_cast<double>(monitorPeriod);
    // With 10,000,000 counter ticks a second, a 144 Hz monitor has period 69444; a compositor
    // period of 166667 gives ratio 2.4 and is passed over.
    if (std::abs(ratio - 1.0) <= 0.05) return {compositor->period, compositor->refresh};
  }
  return {monitorPeriod, phase};
}

int64_t NextRefresh(const RefreshSchedule& schedule, int64_t time) {
  const int64_t period = std::max<int64_t>(schedule.period, 1);
  // Floor division, so that a refresh in the future (or a negative offset) counts alike.
  const int64_t offset = time - schedule.refresh;
  int64_t periods = offset / period;
  // Division truncates toward zero: with period 100 and refresh 1000, time 950 gives 0 periods,
  // corrected to -1, so the result is 1000 and not 1100.
  if (offset < 0 && offset % period != 0) --periods;
  return schedule.refresh + (periods + 1) * period;
}

int64_t NextTick(const RefreshSchedule& schedule, int64_t now, int64_t lastTick) {
  if (lastTick == 0 || now - lastTick >= schedule.period) return now;
  return NextRefresh(schedule, std::max(now, lastTick + schedule.period / 4));
}

int64_t FrameTarget(const RefreshSchedule& schedule, int64_t now) {
  return NextRefresh(schedule, now + schedule.period / 4);
}

}  // namespace kv::win32
