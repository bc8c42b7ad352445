/*
 * Drives a Scheduler by hand against a ManualClock and checks what ran, in which order, through a
 * shared text log. Work enters through Post or SetTimer and stays queued until a test calls RunDue
 * for one round or RunUntilIdle for a full drain. Timers also need the clock moved first, so the
 * usual order is set, Advance, run, compare. The wake hook and error reporter tests watch the two
 * channels through which the scheduler calls back to its owner.
 */
#include "portable/core/scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "portable/core/exception_text.h"

namespace kv {
namespace {

using namespace std::chrono_literals;

class SchedulerTest : public ::testing::Test {
 protected:
  // Must stay above scheduler, which is constructed from it: members are built in this order and
  // destroyed in reverse, so the clock outlives its user.
  ManualClock clock;
  Scheduler scheduler{clock};
  std::vector<std::string> log;

  // The text is captured by value because the callback runs long after the argument is gone; the
  // log is reached through the fixture.
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

TEST_F(SchedulerTest, TasksRunInPostingOrderAndOnlyWhenDrained) {
  scheduler.Post(Note("a"));
  scheduler.Post(Note("b"));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scheduler.RunUntilIdle(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SchedulerTest, WorkAddedWhileRunningWaitsForTheNextRound) {
  scheduler.Post([&] {
    log.push_back("first");
    scheduler.Post(Note("posted"));
    scheduler.SetTimer(0ms, Note("timer"));
  });
  // Counts just the task that was queued when the round began. The zero-delay timer is due at
  // once, yet it too waits, so a task that keeps adding work cannot hold one round open forever.
  EXPECT_EQ(scheduler.RunDue(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  scheduler.RunDue();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "posted", "timer"}));
}

TEST_F(SchedulerTest, TimersFireByDeadlineThenBySettingOrder) {
  scheduler.SetTimer(20ms, Note("20 first"));
  scheduler.SetTimer(10ms, Note("10"));
  scheduler.SetTimer(20ms, Note("20 second"));
  scheduler.SetTimer(-5ms, Note("negative"));
  scheduler.RunUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"negative"}));
  // The clock stands at 9ms, one short of the nearest deadline. The next step of 11ms brings it to
  // 20ms, so the 10ms timer and both 20ms timers fall due in one drain and have to be sorted.
  clock.Advance(9ms);
  scheduler.RunUntilIdle();
  EXPECT_EQ(log.size(), 1u);
  clock.Advance(11ms);
  scheduler.RunUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"negative", "10", "20 first", "20 second"}));
  EXPECT_FALSE(scheduler.NextDeadline());
}

TEST_F(SchedulerTest, CancelledTimerNeverRuns) {
  const TimerId keep = scheduler.SetTimer(5ms, Note("kept"));
  const TimerId drop = scheduler.SetTimer(5ms, Note("dropped"));
  EXPECT_TRUE(scheduler.CancelTimer(drop));
  EXPECT_FALSE(scheduler.CancelTimer(drop));
  EXPECT_FALSE(scheduler.CancelTimer(0));
  clock.Advance(5ms);
  scheduler.RunUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
  EXPECT_FALSE(scheduler.CancelTimer(keep)) << "a timer that ran is no longer pending";
}

TEST_F(SchedulerTest, TimerCanCancelAnotherDueInTheSameRound) {
  // Captured by reference because the id exists only after the second SetTimer returns. Equal
  // deadlines run in setting order, so the cancelling timer must be set first.
  TimerId second = 0;
  scheduler.SetTimer(1ms, [&] {
    log.push_back("first");
    scheduler.CancelTimer(second);
  });
  second = scheduler.SetTimer(1ms, Note("second"));
  clock.Advance(1ms);
  scheduler.RunUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(SchedulerTest, WakeHooksAnnounceReadyWorkAndDeadlineChanges) {
  int ready_calls = 0;
  std::vector<std::optional<TimePoint>> deadlines;
  scheduler.SetWakeHooks({[&] { ++ready_calls; }, [&](std::optional<TimePoint> next) { deadlines.push_back(next); }});
  EXPECT_EQ(ready_calls, 0);
  EXPECT_TRUE(deadlines.empty()) << "nothing to announce yet";

  scheduler.Post([] {});
  scheduler.Post([] {});
  EXPECT_EQ(ready_calls, 1) << "only the first task into an empty queue wakes the loop";
  // Draining empties the queue, which makes the next Post a first task again and raises the count
  // from 1 to 2.
  scheduler.RunDue();
  scheduler.Post([] {});
  EXPECT_EQ(ready_calls, 2);
  scheduler.RunDue();

  const TimePoint start = clock.Now();
  const TimerId late = scheduler.SetTimer(50ms, [] {});
  scheduler.SetTimer(80ms, [] {});  // later than the earliest: no news
  scheduler.SetTimer(10ms, [] {});
  scheduler.CancelTimer(late);      // not the earliest: no news
  // The earliest deadline went from none to 50ms, then to 10ms. Adding 80ms and cancelling 50ms
  // left that minimum alone, hence two entries.
  ASSERT_EQ(deadlines.size(), 2u);
  EXPECT_EQ(deadlines[0], start + 50ms);
  EXPECT_EQ(deadlines[1], start + 10ms);
  // Firing the 10ms timer leaves 80ms as the earliest, since 50ms was cancelled. The later step of
  // 70ms lands exactly on it.
  clock.Advance(10ms);
  scheduler.RunDue();
  ASSERT_EQ(deadlines.size(), 3u);
  EXPECT_EQ(deadlines[2], start + 80ms);
  clock.Advance(70ms);
  scheduler.RunDue();
  ASSERT_EQ(deadlines.size(), 4u);
  EXPECT_EQ(deadlines[3], std::nullopt) << "no timer left: the embedding can drop its system timer";
}

TEST_F(SchedulerTest, PostFromOtherThreadsIsSafeAndKeepsEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  // Atomic because Post calls the ready hook on the posting thread, and four threads post here.
  std::atomic<int> woken{0};
  scheduler.SetWakeHooks({[&] { ++woken; }, {}});
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // The posted lambda copies t and i, whose loops have ended by the time it runs. The vectors
      // in seen need no lock: the workers just post, and the pushes happen on the draining thread.
      for (int i = 0; i < kEach; ++i) scheduler.Post([&, t, i] { seen[t].push_back(i); });
    });
  }
  // Joining first means that all 2000 posts are queued before the drain, so the counts below
  // cannot depend on timing.
  for (auto& thread : threads) thread.join();
  scheduler.RunUntilIdle();
  EXPECT_GE(woken.load(), 1);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

TEST_F(SchedulerTest, EscapedExceptionGoesToTheReporterAndTheRestStillRuns) {
  std::vector<std::string> reported;
  scheduler.SetErrorReporter([&](std::exception_ptr e) { reported.push_back(DescribeException(e)); });
  scheduler.Post([] { throw std::runtime_error("posted task broke"); });
  scheduler.Post(Note("after"));
  scheduler.SetTimer(0ms, [] { throw std::runtime_error("timer broke"); });
  scheduler.RunUntilIdle();
  EXPECT_EQ(reported, (std::vector<std::string>{"posted task broke", "timer broke"}));
  EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(SchedulerTest, NestedRunFromInsideATaskRunsEachTimerOnce) {
  // As when a task opens a modal loop that keeps draining the scheduler.
  scheduler.SetTimer(1ms, [&] {
    log.push_back("outer");
    // This inner round takes the two timers that the outer round also found due. Back in the outer
    // round they must be skipped, or "inner" and "last" would be logged twice.
    scheduler.RunDue();
  });
  scheduler.SetTimer(1ms, Note("inner"));
  scheduler.SetTimer(1ms, Note("last"));
  clock.Advance(1ms);
  scheduler.RunUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "last"}));
}

TEST(ManualClockTest, NeverRunsBackwards) {
  ManualClock clock;
  const TimePoint start = clock.Now();
  // A negative step is ignored, not stored as a debt: the following 3ms step counts in full from
  // start.
  clock.Advance(-10ms);
  EXPECT_EQ(clock.Now(), start);
  clock.Advance(3ms);
  EXPECT_EQ(clock.Now(), start + 3ms);
}

}  // namespace
}  // namespace kv
