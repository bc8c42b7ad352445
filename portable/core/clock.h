#pragma once
// Time as the scheduler sees it: a monotonic clock that tests and headless runs can drive
// by hand, so that timers fire exactly when a test says so.
#include <chrono>

namespace kv {

using Milliseconds = std::chrono::milliseconds;
using TimePoint = std::chrono::steady_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  // Never goes backwards.
  virtual TimePoint Now() const = 0;
};

// The system's monotonic clock.
class SteadyClock final : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

// A clock that moves only when told to. Starts at the steady clock's epoch.
class ManualClock final : public Clock {
 public:
  TimePoint Now() const override { return now_; }
  // Negative amounts are ignored: time never runs backwards.
  void Advance(Milliseconds amount) {
    if (amount.count() > 0) now_ += amount;
  }

 private:
  TimePoint now_{};
};

}  // namespace kv
