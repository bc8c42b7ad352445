#pragma once
// The UI thread's run loop without a loop of its own: a queue of ready tasks and a set of
// one-shot timers, drained by whoever owns the thread — the Win32 embedding from its
// message loop, or a test or headless tool calling RunUntilIdle().
//
// Thread affinity: a scheduler belongs to the thread that created it (the UI thread).
// Post() is the one entry that is safe from any thread; it is how work done elsewhere
// comes back to the UI thread. Everything else must be called on the UI thread.
//
// Idle costs nothing: the scheduler never polls. The embedding installs a WakeHooks:
// `ready` says "ready work arrived, call RunDue() soon" (it may come from any thread, so
// it should only post a message), `deadline_changed` says when the earliest timer is now
// due (UI thread only; nullopt means no timer is pending), so the embedding can arm a
// single system timer.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "portable/core/clock.h"

namespace kv {

using TimerId = std::uint64_t;  // 0 is never a valid id

struct WakeHooks {
  std::function<void()> ready;
  std::function<void(std::optional<TimePoint>)> deadline_changed;
};

// Receives exceptions that escaped a posted task, a timer or a detached coroutine task.
using ErrorReporter = std::function<void(std::exception_ptr)>;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock);
  // Drops the wake hooks, destroys the detached tasks that are still suspended, then drops
  // queued work unrun.
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Any thread. Tasks run in the order they were posted.
  void Post(std::function<void()> task);

  // UI thread. Runs `task` once, no earlier than `delay` from now (negative counts as 0).
  // Timers due at the same moment run in the order they were set.
  TimerId SetTimer(Milliseconds delay, std::function<void()> task);
  // UI thread. True when the timer was pending and will now never run.
  bool CancelTimer(TimerId id);

  // UI thread. Runs the tasks queued before the call and the timers due now; work that
  // these add waits for the next call, so the host's message loop is never starved.
  // Returns how many tasks and timers ran. May be re-entered from a task that runs a
  // nested message loop (a modal dialog, the window sizing loop): each task or timer still
  // runs once.
  std::size_t RunDue();
  // UI thread. Calls RunDue() until nothing is ready and no timer is due at the clock's
  // present time (a ManualClock does not move by itself).
  std::size_t RunUntilIdle();

  // UI thread.
  std::optional<TimePoint> NextDeadline() const;
  bool HasReadyWork() const;
  const Clock& clock() const { return clock_; }

  // UI thread. Replaces the hooks; each fires at once if there is something to announce.
  void SetWakeHooks(WakeHooks hooks);
  // UI thread. The default reporter writes to standard error.
  void SetErrorReporter(ErrorReporter reporter);
  void ReportError(std::exception_ptr error);

  bool IsUiThread() const { return std::this_thread::get_id() == ui_thread_; }

  // Ownership of detached coroutine frames (see task.h): a frame adopted here is
  // destroyed with the scheduler unless it finishes first and releases itself.
  void AdoptFrame(std::coroutine_handle<> frame);
  void ReleaseFrame(std::coroutine_handle<> frame);

 private:
  struct TimerKey {
    TimePoint due;
    TimerId id;
    bool operator<(const TimerKey& other) const {
      return due != other.due ? due < other.due : id < other.id;
    }
  };

  void RunGuarded(std::function<void()>& task);
  // Tells the embedding when the earliest deadline differs from what it was last told.
  void NotifyDeadline();

  const Clock& clock_;
  const std::thread::id ui_thread_;

  mutable std::mutex ready_mutex_;  // guards ready_ and hooks_.ready against Post()
  std::vector<std::function<void()>> ready_;

  std::map<TimerKey, std::function<void()>> timers_;
  std::unordered_map<TimerId, TimePoint> timer_due_;
  TimerId next_timer_id_ = 1;

  WakeHooks hooks_;
  std::optional<TimePoint> announced_deadline_;
  ErrorReporter reporter_;
  std::unordered_set<void*> frames_;
};

}  // namespace kv
