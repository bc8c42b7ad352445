#pragma once
// Named request/reply between the UI program and native components.
//
// A component sets one handler per channel name. A call carries a method name and a
// Value; the handler answers through its Reply, at once or later. The caller awaits
// Call(), which ends with the answer's Value or an Error whose `code` says what kind of
// failure it was (the kError* codes below, or a component's own code).
//
// Every answer reaches the caller through the scheduler, never inside the Call that asked.
// Only a call to a channel without a handler fails without suspending. The scheduler must
// outlive the channels and every Reply.
#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "portable/core/result.h"
#include "portable/core/scheduler.h"
#include "portable/core/task.h"
#include "portable/core/value.h"

namespace kv {

// Failure codes the channels themselves give.
inline constexpr std::string_view kErrorNoHandler = "no-handler";            // nobody serves the channel
inline constexpr std::string_view kErrorNotImplemented = "not-implemented";  // the handler knows no such method
inline constexpr std::string_view kErrorNoReply = "no-reply";                // the reply was dropped unanswered
inline constexpr std::string_view kErrorHandlerFailed = "handler-failed";    // the handler threw

namespace channel_detail {
struct PendingCall;
struct ReplyState;
}  // namespace channel_detail

// The answer to one call. Copies share one answer: the first Success/Failure counts, later
// ones are ignored. When the last copy goes away unanswered, the caller gets kErrorNoReply.
// Answering is safe from any thread: the answer travels to the UI thread by Scheduler::Post.
class Reply {
 public:
  void Success(Value value) const;
  void Failure(std::string code, std::string message) const;
  // The standard answer for a method the handler does not know.
  void NotImplemented() const;
  bool answered() const;

 private:
  friend class Channels;
  explicit Reply(std::shared_ptr<channel_detail::ReplyState> state) : state_(std::move(state)) {}
  std::shared_ptr<channel_detail::ReplyState> state_;
};

// Runs on the UI thread. `method` and `args` live only for the call: copy what is needed
// later. An exception that escapes it becomes a kErrorHandlerFailed answer (if it has not
// answered yet).
using ChannelHandler = std::function<void(const std::string& method, const Value& args, Reply reply)>;

// Serves calls on channels that have no handler of their own, for an embedding whose
// components live elsewhere (across a library boundary). Same rules as ChannelHandler.
using FallbackChannelHandler =
    std::function<void(const std::string& channel, const std::string& method, const Value& args, Reply reply)>;

class Channels {
 public:
  explicit Channels(Scheduler& scheduler) : scheduler_(scheduler) {}
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  // UI thread. A channel has at most one handler; setting a second one is an error.
  Status SetHandler(std::string channel, ChannelHandler handler);
  // UI thread. With a fallback, a call to a channel without a handler goes to it instead of
  // failing with kErrorNoHandler; null removes it.
  void SetFallbackHandler(FallbackChannelHandler fallback);

  // UI thread. The handler runs when the task is first awaited (or started).
  Task<Result<Value>> Call(std::string channel, std::string method, Value args = {});

  Scheduler& scheduler() const { return scheduler_; }

 private:
  class CallAwaiter;

  Scheduler& scheduler_;
  std::unordered_map<std::string, std::shared_ptr<ChannelHandler>> handlers_;
  std::shared_ptr<FallbackChannelHandler> fallback_;
};

}  // namespace kv
