/*
 * Exercises calls over named channels: a coroutine awaits a call, a handler answers through a
 * Reply, and the scheduler resumes the caller. The fixture's Launch starts such a coroutine and
 * stores its result in a slot, so a test can look before and after RunUntilIdle to see when the
 * answer arrived. The cases cover failure codes, replies that are late, repeated, dropped or sent
 * from another thread, abandoned callers, and the fallback handler.
 */
#include "portable/core/channels.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kv {
namespace {

using namespace std::chrono_literals;

// Declaration order matters: the scheduler is built from the clock and the channels from the
// scheduler.
class ChannelsTest : public ::testing::Test {
 protected:
  ManualClock clock;
  Scheduler scheduler{clock};
  Channels channels{scheduler};

  // Starts a call and keeps its outcome here once it arrives.
  std::optional<Result<Value>>& Launch(std::string channel, std::string method, Value args = {}) {
    // The coroutine and the test both hold a reference to this slot while further calls add more
    // slots.
    auto& slot = outcomes.emplace_back();
    // The lambda captures nothing and takes everything as parameters, because those are kept in
    // the coroutine's frame. Captures would sit in the temporary closure, which is gone at the end
    // of this statement while the call may still be waiting.
    Start(scheduler, [](Channels& ch, std::string c, std::string m, Value a,
                        std::optional<Result<Value>>& out) -> Task<> {
      out.emplace(co_await ch.Call(std::move(c), std::move(m), std::move(a)));
    }(channels, std::move(channel), std::move(method), std::move(args), slot));
    // An empty slot means the call is still waiting; a filled one holds either the value or the
    // error.
    return slot;
  }

  // A deque, since adding at its end leaves references to earlier elements valid. A vector could
  // reallocate and leave waiting coroutines writing to freed memory.
  std::deque<std::optional<Result<Value>>> outcomes;
};

TEST_F(ChannelsTest, AnswerArrivesThroughTheSchedulerNotInsideTheCall) {
  ASSERT_TRUE(channels.SetHandler("kestrov/echo", [](const std::string& method, const Value& args, Reply reply) {
    reply.Success(Value::MakeMap({{"method", method}, {"args", args}}));
  }).ok());
  auto& outcome = Launch("kestrov/echo", "say", "hello");
  // The handler replies before it returns, so only delivery through the scheduler can explain an
  // empty slot here.
  EXPECT_FALSE(outcome.has_value()) << "answered at once, yet delivered later";
  scheduler.RunUntilIdle();
  ASSERT_TRUE(outcome.has_value());
  ASSERT_TRUE(outcome->ok()) << outcome->error().message;
  EXPECT_EQ(outcome->value(), Value::MakeMap({{"method", "say"}, {"args", "hello"}}));
}

TEST_F(ChannelsTest, MissingHandlerFailsAtOnceNamingTheChannel) {
  auto& outcome = Launch("kestrov/window", "show");
  // Checked without running the scheduler: with neither handler nor fallback the call fails
  // without waiting.
  ASSERT_TRUE(outcome.has_value());
  ASSERT_FALSE(outcome->ok());
  EXPECT_EQ(outcome->error().code, kErrorNoHandler);
  EXPECT_NE(outcome->error().message.find("\"kestrov/window\""), std::string::npos) << outcome->error().message;
}

TEST_F(ChannelsTest, FailuresCarryTheirCodes) {
  // One handler that misbehaves in a different way for each method, so a single registration
  // serves the whole table below.
  ASSERT_TRUE(channels.SetHandler("kestrov/links", [](const std::string& method, const Value&, Reply reply) {
    if (method == "launch") {
      reply.Failure("launch-failed", "no browser");
    } else if (method == "throws") {
      throw std::runtime_error("component broke");
    } else if (method == "drops") {
      // Returns without answering and without keeping the reply.
    } else if (method == "twice") {
      reply.Success(1);
      reply.Success(2);
      reply.Failure("late", "ignored");
    } else if (method == "answers-then-throws") {
      reply.Success(true);
      // The answer has already been given, so this exception must not turn the call into a
      // failure.
      throw std::runtime_error("after the answer");
    } else {
      reply.NotImplemented();
    }
  }).ok());

  // The first row also shows that the handler's message "no browser" comes back prefixed with the
  // channel and method. Its code is passed on as given, while the other three rows expect the
  // predefined codes.
  const struct {
    const char* method;
    std::string_view code;
    const char* message_part;
  } failures[] = {
      {"launch", "launch-failed", "kestrov/links.launch: no browser"},
      {"unknown", kErrorNotImplemented, "not implemented"},
      {"throws", kErrorHandlerFailed, "component broke"},
      {"drops", kErrorNoReply, "without answering"},
  };
  for (const auto& f : failures) {
    auto& outcome = Launch("kestrov/links", f.method);
    scheduler.RunUntilIdle();
    ASSERT_TRUE(outcome.has_value()) << f.method;
    ASSERT_FALSE(outcome->ok()) << f.method;
    EXPECT_EQ(outcome->error().code, f.code) << f.method;
    EXPECT_NE(outcome->error().message.find(f.message_part), std::string::npos) << outcome->error().message;
  }

  auto& twice = Launch("kestrov/links", "twice");
  auto& then_throws = Launch("kestrov/links", "answers-then-throws");
  scheduler.RunUntilIdle();
  ASSERT_TRUE(twice.has_value() && twice->ok());
  // The handler sent 1, then 2, then a failure; the later two leave no trace.
  EXPECT_EQ(twice->value(), Value(1)) << "only the first answer counts";
  ASSERT_TRUE(then_throws.has_value() && then_throws->ok());
  EXPECT_EQ(then_throws->value(), Value(true));
}

TEST_F(ChannelsTest, CallsInFlightCompleteIndependentlyInAnyOrder) {
  // Keeping the replies leaves all three calls open, so the test can choose the order in which
  // they finish.
  std::vector<Reply> pending;
  ASSERT_TRUE(channels.SetHandler("kestrov/slow", [&](const std::string&, const Value&, Reply reply) {
    pending.push_back(reply);
  }).ok());
  auto& first = Launch("kestrov/slow", "a", 1);
  auto& second = Launch("kestrov/slow", "b", 2);
  auto& third = Launch("kestrov/slow", "c", 3);
  scheduler.RunUntilIdle();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_FALSE(first || second || third);

  // The second call is answered first, and the first must stay open: each reply belongs to its own
  // call.
  pending[1].Success("second");
  scheduler.RunUntilIdle();
  EXPECT_FALSE(first.has_value());
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->value(), Value("second"));

  // The third call fails before the first succeeds, and neither outcome affects the other.
  pending[2].Failure("boom", "third failed");
  pending[0].Success("first");
  scheduler.RunUntilIdle();
  ASSERT_TRUE(first.has_value() && first->ok());
  EXPECT_EQ(first->value(), Value("first"));
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->error().code, "boom");
}

TEST_F(ChannelsTest, ReplyKeptAndDroppedLaterGivesNoReply) {
  std::optional<Reply> kept;
  ASSERT_TRUE(channels.SetHandler("kestrov/keep", [&](const std::string&, const Value&, Reply reply) {
    // A copy outlives the handler, so returning from it without an answer does not yet count as
    // giving none.
    kept = reply;
  }).ok());
  auto& outcome = Launch("kestrov/keep", "wait");
  scheduler.RunUntilIdle();
  EXPECT_FALSE(outcome.has_value()) << "the component still holds the reply";
  // This drops the last copy of the reply, which is what ends the call with an error instead of
  // leaving the caller waiting forever.
  kept.reset();
  scheduler.RunUntilIdle();
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->error().code, kErrorNoReply);
}

TEST_F(ChannelsTest, ReplyFromAnotherThreadResumesTheCallerOnTheUiThread) {
  std::vector<std::thread> workers;
  ASSERT_TRUE(channels.SetHandler("kestrov/native", [&](const std::string& method, const Value& args, Reply reply) {
    // Dereferenced without a check, since both calls below pass the integer 7.
    const std::int64_t n = *args.AsInt();
    if (method == "post") {
      // A native component finishing elsewhere hands its answer back through the post...
      workers.emplace_back([this, reply, n] { scheduler.Post([reply, n] { reply.Success(n * 2); }); });
    } else {
      // ...or answers right there: the answer still travels to the UI thread by a post.
      workers.emplace_back([reply, n] { reply.Success(n * 3); });
    }
  }).ok());

  std::vector<std::thread::id> resumed_on;
  Value::Map answers;  // by method: the two workers may finish in either order
  // This lambda does capture, which works because it is a named local that outlives both
  // coroutines. The method name is taken by value, as the string made from the literal is gone
  // once the call returns.
  auto caller = [&](std::string method) -> Task<> {
    Result<Value> answer = co_await channels.Call("kestrov/native", method, 7);
    resumed_on.push_back(std::this_thread::get_id());
    answers[method] = answer.ok() ? answer.value() : Value(answer.error().message);
  };
  Start(scheduler, caller("post"));
  Start(scheduler, caller("direct"));
  // Joining first means both workers have handed over their answers before the check. The map must
  // still be empty, because nothing resumes a caller until the scheduler runs on this thread.
  for (auto& worker : workers) worker.join();
  EXPECT_TRUE(answers.empty());
  scheduler.RunUntilIdle();
  ASSERT_EQ(answers.size(), 2u);
  // With the argument 7, the posted answer is 7 * 2 = 14 and the direct one 7 * 3 = 21.
  EXPECT_EQ(Value(answers), Value::MakeMap({{"post", 14}, {"direct", 21}}));
  for (const auto& id : resumed_on) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ChannelsTest, AbandonedCallerIsNeverResumedByALateReply) {
  std::optional<Reply> kept;
  ASSERT_TRUE(channels.SetHandler("kestrov/late", [&](const std::string&, const Value&, Reply reply) {
    kept = reply;
  }).ok());
  bool resumed = false;
  // The task stays in a local variable, so the test owns the frame and can destroy it while the
  // call is open.
  Task<> caller = [](Channels& ch, bool& flag) -> Task<> {
    (void)co_await ch.Call("kestrov/late", "x");
    flag = true;
  }(channels, resumed);
  // The wrapper awaits the task by reference, which starts it without taking ownership away from
  // the variable.
  Start(scheduler, [](Task<>& awaited) -> Task<> { co_await awaited; }(caller));
  scheduler.RunUntilIdle();
  ASSERT_TRUE(kept.has_value());

  caller = Task<>();  // the caller goes away (a page closed) with its call in flight
  kept->Success("too late");
  // Letting go of the last reply is the other event that could wake a caller, so it is tried as
  // well as the late answer.
  kept.reset();
  scheduler.RunUntilIdle();  // ASan would flag a resumption of the freed frame
  EXPECT_FALSE(resumed);
}

TEST_F(ChannelsTest, OneHandlerPerChannel) {
  const ChannelHandler handler = [](const std::string&, const Value&, Reply reply) { reply.NotImplemented(); };
  EXPECT_TRUE(channels.SetHandler("kestrov/one", handler).ok());
  // The same handler is offered again, so the refusal rests on the channel name being taken.
  const Status again = channels.SetHandler("kestrov/one", handler);
  ASSERT_FALSE(again.ok());
  EXPECT_NE(again.error().message.find("kestrov/one"), std::string::npos);
  // An empty channel name and a null handler are refused too, each on a channel with no handler
  // yet.
  EXPECT_FALSE(channels.SetHandler("", handler).ok());
  EXPECT_FALSE(channels.SetHandler("kestrov/empty", nullptr).ok());
}

TEST_F(ChannelsTest, FallbackServesOnlyChannelsWithoutAHandlerAndThroughTheScheduler) {
  ASSERT_TRUE(channels.SetHandler("kestrov/own", [](const std::string&, const Value&, Reply reply) {
    reply.Success("own");
  }).ok());
  std::vector<std::string> routed;
  // Records each routed call, then either refuses it with the no-handler code or echoes its
  // arguments.
  channels.SetFallbackHandler([&](const std::string& channel, const std::string& method, const Value& args,
                                  Reply reply) {
    routed.push_back(channel + "." + method);
    if (channel == "kestrov/missing") {
      reply.Failure(std::string(kErrorNoHandler), "nobody serves it");
    } else {
      reply.Success(args);
    }
  });
  auto& own = Launch("kestrov/own", "ask");
  auto& routedCall = Launch("kestrov/elsewhere", "ask", 7);
  auto& refused = Launch("kestrov/missing", "ask");
  EXPECT_FALSE(routedCall.has_value()) << "a fallback answer is delivered later, like any other";
  scheduler.RunUntilIdle();
  // The call to "kestrov/own" is absent, so the fallback was not consulted for a channel that has
  // a handler.
  EXPECT_EQ(routed, (std::vector<std::string>{"kestrov/elsewhere.ask", "kestrov/missing.ask"}));
  ASSERT_TRUE(own.has_value() && own->ok());
  EXPECT_EQ(own->value(), Value("own"));
  ASSERT_TRUE(routedCall.has_value() && routedCall->ok());
  EXPECT_EQ(routedCall->value(), Value(7));
  ASSERT_TRUE(refused.has_value());
  ASSERT_FALSE(refused->ok());
  EXPECT_EQ(refused->error().code, kErrorNoHandler);
  // The fallback said only "nobody serves it"; the channel and method are added to its message, as
  // for an ordinary handler.
  EXPECT_NE(refused->error().message.find("kestrov/missing.ask"), std::string::npos) << refused->error().message;

  // Null removes the fallback. The channel it answered a moment ago now fails at once, without a
  // run of the scheduler.
  channels.SetFallbackHandler(nullptr);
  auto& without = Launch("kestrov/elsewhere", "ask");
  ASSERT_TRUE(without.has_value());
  EXPECT_EQ(without->error().code, kErrorNoHandler);
}

}  // namespace
}  // namespace kv
