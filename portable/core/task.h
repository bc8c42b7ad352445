#pragma once
// Task<T>: the engine's coroutine type for asynchronous UI code.
//
// Contract
// - Lazy: calling a coroutine that returns Task<T> runs nothing. The body starts when the
//   task is awaited (`co_await task`, on the awaiter's stack) or handed to Start().
// - Thread: a task runs and is resumed only on the UI thread. Whatever it waits on
//   (Delay, a channel reply, another task that waits on those) resumes it from the
//   scheduler's RunDue(), never from inside the call that started the wait and never from
//   another thread. Work from other threads reaches it only through Scheduler::Post.
// - Awaiting: a task can be awaited once. `co_await` yields its value, or rethrows the
//   exception that ended its body — exceptions propagate up a chain of awaiting tasks as
//   they would up a call stack (they never cross a library boundary: see result.h).
// - Abandonment: destroying a Task that has not finished — never started, or suspended
//   at a co_await — destroys its frame and everything in it, including the tasks it was
//   awaiting. Every awaitable in the engine withdraws its pending resumption when it is
//   destroyed (a timer is cancelled; a reply that arrives later is dropped), so nothing
//   ever resumes a freed frame.
// - Detached: Start(scheduler, task) runs a task without an awaiter, at once up to its
//   first suspension. The scheduler owns the detached frame until the task finishes; an
//   exception that escapes it goes to the scheduler's error reporter. A detached task
//   still suspended when its scheduler is destroyed is destroyed with it.
// - A scheduler must outlive every task that waits on it.
#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>
#include <variant>

#include "portable/core/scheduler.h"

namespace kv {

template <typename T>
class Task;

namespace task_detail {

// Resumes whoever awaited the finished task; with nobody waiting, goes back to the resumer.
struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
    std::coroutine_handle<> next = done.promise().continuation;
    return next ? next : std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr failure;

  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { failure = std::current_exception(); }
  void RethrowIfFailed() const {
    if (failure) std::rethrow_exception(failure);
  }
};

template <typename T>
struct Promise : PromiseBase {
  std::variant<std::monostate, T> value;

  Task<T> get_return_object() noexcept;
  template <typename U>
    requires std::is_convertible_v<U&&, T>
  void return_value(U&& result) {
    value.template emplace<1>(std::forward<U>(result));
  }
  T Take() {
    RethrowIfFailed();
    return std::move(std::get<1>(value));
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() const noexcept {}
  void Take() const { RethrowIfFailed(); }
};

}  // namespace task_detail

template <typename T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = task_detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return handle_ && handle_.done(); }

  // Starts the body (or continues with its result if it already finished) and resumes
  // the awaiting coroutine when the body ends.
  auto operator co_await() noexcept {
    struct Awaiter {
      Handle handle;
      bool await_ready() const noexcept { return handle.done(); }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle.promise().continuation = awaiting;
        return handle;
      }
      T await_resume() { return handle.promise().Take(); }
    };
    return Awaiter{handle_};
  }

 private:
  void Reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  Handle handle_;
};

namespace task_detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

// The frame that carries a detached task: owned by the scheduler while suspended, gone
// (released and destroyed) as soon as it finishes.
struct Detached {
  struct promise_type {
    Scheduler& scheduler;

    template <typename Awaited>
    promise_type(Scheduler& owner, Awaited&) : scheduler(owner) {}

    Detached get_return_object() noexcept {
      return Detached{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    auto final_suspend() const noexcept {
      struct Release {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> self) const noexcept {
          self.promise().scheduler.ReleaseFrame(self);
          self.destroy();
        }
        void await_resume() const noexcept {}
      };
      return Release{};
    }
    void return_void() const noexcept {}
    // The body catches everything itself; reaching here would mean the reporter threw.
    void unhandled_exception() const noexcept { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

template <typename T>
Detached RunDetached(Scheduler& scheduler, Task<T> task) {
  try {
    co_await task;
  } catch (...) {
    scheduler.ReportError(std::current_exception());
  }
}

}  // namespace task_detail

// Runs `task` without an awaiter (see the contract above); its value, if any, is dropped.
template <typename T>
void Start(Scheduler& scheduler, Task<T> task) {
  const task_detail::Detached detached = task_detail::RunDetached(scheduler, std::move(task));
  scheduler.AdoptFrame(detached.handle);
  detached.handle.resume();
}

// Suspends the awaiting task for `delay` on `scheduler`'s clock.
class Delay {
 public:
  Delay(Scheduler& scheduler, Milliseconds delay) : scheduler_(scheduler), delay_(delay) {}
  Delay(const Delay&) = delete;
  Delay& operator=(const Delay&) = delete;
  ~Delay() {
    if (timer_ != 0) scheduler_.CancelTimer(timer_);
  }

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> awaiting) {
    timer_ = scheduler_.SetTimer(delay_, [this, awaiting] {
      timer_ = 0;
      awaiting.resume();
    });
  }
  void await_resume() const noexcept {}

 private:
  Scheduler& scheduler_;
  Milliseconds delay_;
  TimerId timer_ = 0;
};

}  // namespace kv
