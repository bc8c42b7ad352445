#pragma once
// A one-shot event that a coroutine can await (a dialog's closing, for instance).
// Completing resumes the waiter through the scheduler, never inside Complete(); a waiter
// whose frame is destroyed first withdraws itself, so nothing resumes freed memory.
#include <coroutine>
#include <memory>
#include <utility>

#include "portable/core/scheduler.h"

namespace kv::ui {

class Completion {
 public:
  explicit Completion(Scheduler& scheduler) : state_(std::make_shared<State>(State{&scheduler, false, {}})) {}

  void Complete() const {
    if (state_->done) return;
    state_->done = true;
    if (state_->waiter) {
      state_->scheduler->Post([state = state_] {
        if (auto waiter = std::exchange(state->waiter, {})) waiter.resume();
      });
    }
  }
  bool done() const { return state_->done; }

  auto operator co_await() const {
    struct Awaiter {
      std::shared_ptr<State> state;
      std::coroutine_handle<> self;
      bool await_ready() const noexcept { return state->done; }
      void await_suspend(std::coroutine_handle<> handle) noexcept {
        self = handle;
        state->waiter = handle;
      }
      void await_resume() noexcept { self = {}; }
      ~Awaiter() {
        if (self && state->waiter == self) state->waiter = {};
      }
    };
    return Awaiter{state_, {}};
  }

 private:
  struct State {
    Scheduler* scheduler;
    bool done = false;
    std::coroutine_handle<> waiter;
  };
  std::shared_ptr<State> state_;
};

}  // namespace kv::ui
