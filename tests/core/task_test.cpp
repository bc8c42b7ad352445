/*
 * Runs coroutines of type Task on a Scheduler with a hand-moved clock and checks when they run,
 * where their results and exceptions go, and when their frames are freed. Start runs a task up to
 * its first suspension; from there a Delay timer resumes it, so a test has to move the clock and
 * drain the scheduler. Progress shows in one log, and exceptions that no awaiter took show in
 * another. The lifetime tests count the owners of a shared_ptr held in the coroutine frame.
 */
#include "portable/core/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "portable/core/exception_text.h"

namespace kv {
namespace {

using namespace std::chrono_literals;

class TaskTest : public ::testing::Test {
 protected:
  ManualClock clock;
  Scheduler scheduler{clock};
  std::vector<std::string> log;
  std::vector<std::string> reported;

  void SetUp() override {
    scheduler.SetErrorReporter([this](std::exception_ptr e) { reported.push_back(DescribeException(e)); });
  }

  // Moving the clock resumes nothing by itself; the drain that follows runs the timers that have
  // become due.
  void Advance(Milliseconds amount) {
    clock.Advance(amount);
    scheduler.RunUntilIdle();
  }

  // Has no co_await, so once resumed it finishes without suspending. This covers the path where an
  // awaited result is ready at once.
  Task<int> Answer(int value) {
    log.push_back("answer " + std::to_string(value));
    co_return value;
  }

  Task<int> SlowAnswer(int value, Milliseconds delay) {
    co_await Delay(scheduler, delay);
    log.push_back("slow " + std::to_string(value));
    co_return value;
  }

  // Chains both kinds of await: the first passes straight through, the second suspends this frame
  // along with the one it waits for.
  Task<> Sum(Milliseconds delay) {
    const int a = co_await Answer(1);
    const int b = co_await SlowAnswer(2, delay);
    log.push_back("sum " + std::to_string(a + b));
  }

  // The delay makes the throw happen inside a scheduler run, after Start has returned, so the
  // exception cannot simply unwind to the code that started the task.
  Task<int> Fails() {
    co_await Delay(scheduler, 1ms);
    throw std::runtime_error("deep failure");
  }
};

TEST_F(TaskTest, NothingRunsUntilStartedAndResumesOnlyFromTheScheduler) {
  Task<> task = Sum(10ms);
  EXPECT_TRUE(log.empty()) << "tasks are lazy";
  Start(scheduler, std::move(task));
  EXPECT_EQ(log, (std::vector<std::string>{"answer 1"})) << "runs up to its first suspension";
  Advance(9ms);
  EXPECT_EQ(log.size(), 1u);
  Advance(1ms);
  EXPECT_EQ(log, (std::vector<std::string>{"answer 1", "slow 2", "sum 3"}));
  EXPECT_TRUE(reported.empty());
}

TEST_F(TaskTest, AwaitedTaskThatFinishedSynchronouslyGivesItsValue) {
  int got = 0;
  auto outer = [&]() -> Task<> { got = co_await Answer(7); };
  Start(scheduler, outer());
  EXPECT_EQ(got, 7);
}

TEST_F(TaskTest, MoveOnlyResultsPassThroughSuspensions) {
  // A capturing lambda keeps its captures in the closure object, not in the coroutine frame.
  // Naming the closure keeps them alive across the suspension; a temporary would leave the resumed
  // body with dangling references.
  auto make = [&]() -> Task<std::unique_ptr<int>> {
    co_await Delay(scheduler, 1ms);
    co_return std::make_unique<int>(9);
  };
  int got = 0;
  auto outer = [&]() -> Task<> { got = *co_await make(); };
  Start(scheduler, outer());
  Advance(1ms);
  EXPECT_EQ(got, 9);
}

TEST_F(TaskTest, ExceptionPropagatesToTheAwaiter) {
  std::string caught;
  auto outer = [&]() -> Task<> {
    try {
      co_await Fails();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  Start(scheduler, outer());
  Advance(1ms);
  EXPECT_EQ(caught, "deep failure");
  EXPECT_TRUE(reported.empty());
}

TEST_F(TaskTest, DetachedTaskFailureGoesToTheReporter) {
  Start(scheduler, Fails());
  Advance(1ms);
  EXPECT_EQ(reported, (std::vector<std::string>{"deep failure"}));
}

TEST_F(TaskTest, DetachedTaskFailingBeforeItsFirstSuspensionIsReportedToo) {
  // The unreachable co_return is what makes this lambda a coroutine. Without it the call itself
  // would throw, before Start had a task to run.
  auto broken = []() -> Task<> { throw std::logic_error("at once"); co_return; };
  Start(scheduler, broken());
  EXPECT_EQ(reported, (std::vector<std::string>{"at once"}));
}

TEST_F(TaskTest, DestroyingASuspendedTaskFreesItAndCancelsWhatItWaitsFor) {
  // A shared_ptr held in the frame shows whether the frame was freed.
  auto alive = std::make_shared<int>(0);
  // A parameter is stored in the coroutine frame, unlike a capture, so the count of 2 below means
  // the test's pointer plus a live frame.
  auto waiting = [&]([[maybe_unused]] std::shared_ptr<int> held) -> Task<> {
    co_await SlowAnswer(5, 10ms);
    log.push_back("resumed after abandonment");
  };
  Task<> task = waiting(alive);
  // The starter awaits by reference, leaving ownership with the local task so that the test can
  // drop it midway. Its closure is a temporary, which works because it captures nothing.
  Start(scheduler, [](Task<>& awaited) -> Task<> { co_await awaited; }(task));
  EXPECT_EQ(alive.use_count(), 2);
  EXPECT_TRUE(scheduler.NextDeadline());

  task = Task<>();  // abandoned while suspended two levels down, in a Delay
  EXPECT_EQ(alive.use_count(), 1);
  EXPECT_FALSE(scheduler.NextDeadline()) << "the delay's timer went with the frame";
  // Goes past the 10ms deadline to show that no leftover timer resumes the destroyed frame.
  Advance(20ms);
  EXPECT_TRUE(log.empty());
}

TEST_F(TaskTest, UnstartedTaskIsFreedWithoutRunning) {
  auto alive = std::make_shared<int>(0);
  {
    auto body = [&]([[maybe_unused]] std::shared_ptr<int> held) -> Task<int> {
      log.push_back("ran");
      co_return 1;
    };
    Task<int> task = body(alive);
    // The argument already sits in the frame although the body has not begun; leaving the block
    // must release it.
    EXPECT_EQ(alive.use_count(), 2);
  }
  EXPECT_EQ(alive.use_count(), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(TaskTest, SchedulerGoingAwayDestroysSuspendedDetachedTasks) {
  auto alive = std::make_shared<int>(0);
  int embedding_told = 0;
  {
    ManualClock own_clock;
    Scheduler own(own_clock);
    auto body = [&]([[maybe_unused]] std::shared_ptr<int> held) -> Task<> {
      co_await Delay(own, 1000ms);
      log.push_back("never");
    };
    Start(own, body(alive));
    EXPECT_EQ(alive.use_count(), 2);
    own.SetWakeHooks({[&] { ++embedding_told; }, [&](std::optional<TimePoint>) { ++embedding_told; }});
    // Reset after installing the hooks, so anything they announce about the pending 1000ms timer
    // is not counted. What remains to be counted comes from the scheduler's destruction at the end
    // of the block.
    embedding_told = 0;
  }
  EXPECT_EQ(alive.use_count(), 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(embedding_told, 0) << "the delay's timer went quietly: the embedding may be gone";
}

TEST_F(TaskTest, DelayZeroStillYieldsToTheScheduler) {
  auto body = [&]() -> Task<> {
    log.push_back("before");
    co_await Delay(scheduler, 0ms);
    log.push_back("after");
  };
  Start(scheduler, body());
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
  // One round suffices and the clock has not moved: the zero delay is due already but still needs
  // a scheduler run to resume the body.
  scheduler.RunDue();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

}  // namespace
}  // namespace kv
