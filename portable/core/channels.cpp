/*
 * Carries a call from an awaiting coroutine to a handler and the answer back. CallAwaiter picks
 * the handler in await_ready, runs it in await_suspend with a Reply, and hands out the result in
 * await_resume. It shares a PendingCall with the ReplyState behind the Reply, so either side may
 * go away first. The first claim on the atomic flag wins, and its answer is posted to the
 * scheduler, which resumes the caller.
 */
#include "portable/core/channels.h"

#include <cassert>
#include <exception>

#include "portable/core/exception_text.h"

namespace kv {
namespace channel_detail {

// Touched only on the UI thread: by the awaiting call and by the delivery task.
struct PendingCall {
  std::coroutine_handle<> waiter;  // cleared when the awaiting frame is destroyed
  std::optional<Result<Value>> answer;
};

struct ReplyState {
  ReplyState(Scheduler& owner, std::shared_ptr<PendingCall> target, std::string label)
      : scheduler(owner), call(std::move(target)), what(std::move(label)) {}
  // Runs when the last Reply copy goes; if nobody has claimed the answer by then, it claims it
  // here so the caller is not left suspended.
  ~ReplyState() {
    if (!answered.exchange(true)) {
      Deliver(Error{what + ": the handler dropped the call without answering", std::string(kErrorNoReply)});
    }
  }

  // The exchange returns the old flag, so the first claimant gets true and later ones false, even
  // when two threads answer at once.
  bool Claim() { return !answered.exchange(true); }

  void Deliver(Result<Value> answer) {
    // Captures the shared call rather than this: when the destructor delivers, the state is gone
    // before the task runs.
    scheduler.Post([call = call, answer = std::move(answer)]() mutable {
      // A caller that went away meanwhile is simply not resumed.
      if (!call->waiter) return;
      call->answer = std::move(answer);
      // The answer is stored first because await_resume reads it. The handle is emptied before
      // resuming, as the resumed coroutine may finish and destroy its frame.
      std::exchange(call->waiter, {}).resume();
    });
  }

  Scheduler& scheduler;
  std::shared_ptr<PendingCall> call;
  std::string what;  // "channel.method", for messages
  std::atomic<bool> answered{false};
};

}  // namespace channel_detail

void Reply::Success(Value value) const {
  if (!state_->Claim()) return;
  // Swapped in rather than moved into a new Result: GCC 12 reports a false
  // "may be used uninitialized" for a Value moved into a Result's variant.
  Result<Value> answer = Value();
  std::swap(answer.value(), value);
  state_->Deliver(std::move(answer));
}

void Reply::Failure(std::string code, std::string message) const {
  if (state_->Claim()) state_->Deliver(Error{state_->what + ": " + message, std::move(code)});
}

void Reply::NotImplemented() const {
  Failure(std::string(kErrorNotImplemented), "the method is not implemented");
}

// True once an answer is claimed, which can be before the caller has resumed.
bool Reply::answered() const { return state_->answered.load(); }

Status Channels::SetHandler(std::string channel, ChannelHandler handler) {
  assert(scheduler_.IsUiThread());
  if (channel.empty()) return MakeError("a channel needs a name");
  if (!handler) return MakeError("channel \"" + channel + "\": the handler is empty");
  if (handlers_.contains(channel)) return MakeError("channel \"" + channel + "\" already has a handler");
  handlers_.emplace(std::move(channel), std::make_shared<ChannelHandler>(std::move(handler)));
  return Ok{};
}

void Channels::SetFallbackHandler(FallbackChannelHandler fallback) {
  assert(scheduler_.IsUiThread());
  fallback_ = fallback ? std::make_shared<FallbackChannelHandler>(std::move(fallback)) : nullptr;
}

class Channels::CallAwaiter {
 public:
  CallAwaiter(Channels& channels, const std::string& channel, const std::string& method, const Value& args)
      : channels_(channels), channel_(channel), method_(method), args_(args) {}
  CallAwaiter(const CallAwaiter&) = delete;
  CallAwaiter& operator=(const CallAwaiter&) = delete;
  // Tells a delivery still on its way that there is no frame left to resume; call_ is null if the
  // call never suspended.
  ~CallAwaiter() {
    if (call_) call_->waiter = {};
  }

  // True skips suspension and leaves the error in immediate_; false leaves a handler in handler_
  // for await_suspend.
  bool await_ready() {
    assert(channels_.scheduler_.IsUiThread());
    const auto found = channels_.handlers_.find(channel_);
    if (found == channels_.handlers_.end() && channels_.fallback_) {
      // Wraps the fallback as an ordinary handler, so await_suspend needs no second case. The
      // captured shared pointer keeps it alive if it is replaced during the call.
      handler_ = std::make_shared<ChannelHandler>(
          [fallback = channels_.fallback_, channel = channel_](const std::string& method, const Value& args,
                                                               Reply reply) {
            (*fallback)(channel, method, args, std::move(reply));
          });
      return false;
    }
    if (found == channels_.handlers_.end()) {
      immediate_.emplace(Error{"no handler is registered for channel \"" + channel_ + "\" (method \"" + method_ + "\")",
                               std::string(kErrorNoHandler)});
      return true;
    }
    // Held for the call, so a handler that removes itself while running stays alive.
    handler_ = found->second;
    return false;
  }

  void await_suspend(std::coroutine_handle<> awaiting) {
    call_ = std::make_shared<channel_detail::PendingCall>();
    call_->waiter = awaiting;
    // The handler gets a copy; this one stays for the catch below. If the handler kept none and
    // did not answer, its end here triggers the no-reply error.
    Reply reply(std::make_shared<channel_detail::ReplyState>(channels_.scheduler_, call_, channel_ + "." + method_));
    try {
      (*handler_)(method_, args_, reply);
    } catch (...) {
      // Has no effect if the handler answered before it threw, since that answer holds the claim.
      reply.Failure(std::string(kErrorHandlerFailed), "the handler failed: " + DescribeException(std::current_exception()));
    }
  }

  Result<Value> await_resume() {
    if (immediate_) return std::move(*immediate_);
    return std::move(*call_->answer);
  }

 private:
  Channels& channels_;
  const std::string& channel_;
  const std::string& method_;
  const Value& args_;
  std::shared_ptr<ChannelHandler> handler_;
  std::shared_ptr<channel_detail::PendingCall> call_;
  std::optional<Result<Value>> immediate_;
};

Task<Result<Value>> Channels::Call(std::string channel, std::string method, Value args) {
  // The awaiter keeps references to these parameters, which is sound because they live in this
  // coroutine's frame across the suspension.
  co_return co_await CallAwaiter(*this, channel, method, args);
}

}  // namespace kv
