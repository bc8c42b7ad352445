#include "portable/core/scheduler.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "portable/core/exception_text.h"

namespace kv {

Scheduler::Scheduler(const Clock& clock) : clock_(clock), ui_thread_(std::this_thread::get_id()) {}

Scheduler::~Scheduler() {
  // The embedding is told nothing more: its window may already be going away.
  hooks_ = {};
  // A suspended detached task may wait on one of our timers: destroying its frame cancels
  // that timer through us, so frames go first, while the rest of the scheduler is intact.
  while (!frames_.empty()) {
    void* frame = *frames_.begin();
    frames_.erase(frames_.begin());
    std::coroutine_handle<>::from_address(frame).destroy();
  }
}

void Scheduler::Post(std::function<void()> task) {
  std::function<void()> wake;
  {
    std::lock_guard lock(ready_mutex_);
    const bool was_empty = ready_.empty();
    ready_.push_back(std::move(task));
    if (was_empty) wake = hooks_.ready;
  }
  // Outside the lock: the hook may post a window message, which can take its time.
  if (wake) wake();
}

TimerId Scheduler::SetTimer(Milliseconds delay, std::function<void()> task) {
  assert(IsUiThread());
  const TimerId id = next_timer_id_++;
  const TimePoint due = clock_.Now() + std::max(delay, Milliseconds(0));
  timers_.emplace(TimerKey{due, id}, std::move(task));
  timer_due_.emplace(id, due);
  NotifyDeadline();
  return id;
}

bool Scheduler::CancelTimer(TimerId id) {
  assert(IsUiThread());
  const auto found = timer_due_.find(id);
  if (found == timer_due_.end()) return false;
  timers_.erase(TimerKey{found->second, id});
  timer_due_.erase(found);
  NotifyDeadline();
  return true;
}

std::size_t Scheduler::RunDue() {
  assert(IsUiThread());
  // What is ready and due now, as it stands at this moment; anything the work below adds
  // (even a timer with no delay) waits for the next call.
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(ready_mutex_);
    batch.swap(ready_);
  }
  const TimePoint now = clock_.Now();
  std::vector<TimerId> due;
  for (auto it = timers_.begin(); it != timers_.end() && it->first.due <= now; ++it) due.push_back(it->first.id);

  std::size_t ran = 0;
  for (auto& task : batch) {
    RunGuarded(task);
    ++ran;
  }
  // A timer may cancel another one that is due in this same round.
  for (TimerId id : due) {
    const auto found = timer_due_.find(id);
    if (found == timer_due_.end()) continue;
    const auto entry = timers_.find(TimerKey{found->second, id});
    std::function<void()> task = std::move(entry->second);
    timers_.erase(entry);
    timer_due_.erase(found);
    RunGuarded(task);
    ++ran;
  }
  NotifyDeadline();
  return ran;
}

std::size_t Scheduler::RunUntilIdle() {
  std::size_t total = 0;
  while (std::size_t ran = RunDue()) total += ran;
  return total;
}

std::optional<TimePoint> Scheduler::NextDeadline() const {
  assert(IsUiThread());
  if (timers_.empty()) return std::nullopt;
  return timers_.begin()->first.due;
}

bool Scheduler::HasReadyWork() const {
  std::lock_guard lock(ready_mutex_);
  return !ready_.empty();
}

void Scheduler::SetWakeHooks(WakeHooks hooks) {
  assert(IsUiThread());
  std::function<void()> wake;
  {
    std::lock_guard lock(ready_mutex_);
    hooks_ = std::move(hooks);
    if (!ready_.empty()) wake = hooks_.ready;
  }
  announced_deadline_ = std::nullopt;
  NotifyDeadline();
  if (wake) wake();
}

void Scheduler::SetErrorReporter(ErrorReporter reporter) {
  assert(IsUiThread());
  reporter_ = std::move(reporter);
}

void Scheduler::ReportError(std::exception_ptr error) {
  assert(IsUiThread());
  if (reporter_) {
    try {
      reporter_(error);
      return;
    } catch (...) {
      // A failing reporter must not take the loop down; fall back to standard error.
    }
  }
  std::fprintf(stderr, "kestrov: unhandled error on the UI thread: %s\n", DescribeException(error).c_str());
}

void Scheduler::AdoptFrame(std::coroutine_handle<> frame) {
  assert(IsUiThread());
  frames_.insert(frame.address());
}

void Scheduler::ReleaseFrame(std::coroutine_handle<> frame) {
  assert(IsUiThread());
  frames_.erase(frame.address());
}

void Scheduler::RunGuarded(std::function<void()>& task) {
  try {
    task();
  } catch (...) {
    ReportError(std::current_exception());
  }
}

void Scheduler::NotifyDeadline() {
  const std::optional<TimePoint> next = NextDeadline();
  if (next == announced_deadline_) return;
  announced_deadline_ = next;
  if (hooks_.deadline_changed) hooks_.deadline_changed(next);
}

}  // namespace kv
