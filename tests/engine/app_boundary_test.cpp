// The UI program library's side of the engine boundary, driven through its C tables with a
// recording engine and a small program of the test's own (portable: runs natively too).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "runtime/app_start.h"
#include "boundary/kv_app_api.h"
#include "portable/core/value_codec.h"
#include "toolkit/app/binding.h"
#include "toolkit/material/buttons.h"

namespace kv::app {
namespace {

// What the recording engine saw and how it answers.
struct RecordingEngine {
  // One call as it crossed the boundary, kept with its completion function and context so that it
  // can be answered at once, later or not at all.
  struct Call {
    std::string channel;
    std::string method;
    Value args;
    KvAppCallDone done;
    void* context;
  };
  std::vector<Call> calls;
  // Set to false before the program runs, it leaves every call pending.
  bool answerAtOnce = true;
  int frameRequests = 0;
  int wakes = 0;
  std::vector<int64_t> timers;
  std::vector<std::string> errors;
  // Each published semantics tree as "role name states actions" lines.
  std::vector<std::vector<std::string>> trees;
  // Runs parallel to the last entry of trees: the id at index 1 belongs to the second line there.
  // Replaced on each publish, while trees grows.
  std::vector<uint32_t> lastIds;

  // Captureless lambdas become plain C function pointers, and the context brings each of them back
  // to this object. The engine must therefore stay at its address for as long as an instance uses
  // the table.
  KvAppHostApi Table() {
    KvAppHostApi host{};
    host.version = KV_APP_API_VERSION;
    host.context = this;
    host.call_channel = [](void* self, const char* channel, const char* method, const uint8_t* args, size_t size,
                           KvAppCallDone done, void* context) {
      auto& engine = *static_cast<RecordingEngine*>(self);
      // Decoded right away, so nothing depends on the argument bytes after this function returns.
      // Undecodable bytes are recorded as a text, which then fails the comparison in the test.
      auto decoded = Decode(std::span<const uint8_t>(args, size));
      engine.calls.push_back({channel, method, decoded.ok() ? decoded.value() : Value("undecodable"), done, context});
      // The answer arrives inside call_channel, before it has returned, so the program's side must
      // cope with a completion that comes that early.
      if (engine.answerAtOnce) engine.Answer(engine.calls.back());
    };
    host.request_frame = [](void* self) { ++static_cast<RecordingEngine*>(self)->frameRequests; };
    host.wake = [](void* self) { ++static_cast<RecordingEngine*>(self)->wakes; };
    host.set_timer = [](void* self, int64_t delay) { static_cast<RecordingEngine*>(self)->timers.push_back(delay); };
    host.write_error = [](void* self, const char* text) { static_cast<RecordingEngine*>(self)->errors.push_back(text); };
    host.publish_semantics = [](void* self, const KvAppSemanticsNode* nodes, size_t count) {
      auto& engine = *static_cast<RecordingEngine*>(self);
      std::vector<std::string> tree;
      engine.lastIds.clear();
      for (size_t i = 0; i < count; ++i) {
        // A node with an empty name leaves two spaces in a row, as in "0  " for the root in the
        // expectations below.
        tree.push_back(std::to_string(nodes[i].role) + " " + nodes[i].name + " " + std::to_string(nodes[i].states) +
                       " " + std::to_string(nodes[i].actions));
        engine.lastIds.push_back(nodes[i].id);
      }
      engine.trees.push_back(std::move(tree));
    };
    return host;
  }

  // "kestrov/echo" answers its arguments; anything else fails with "no-handler".
  void Answer(const Call& call) {
    if (call.channel == "kestrov/echo") {
      // These bytes last only until done returns, so the receiver has to decode or copy them
      // during the call. The same goes for the message built in the other branch.
      const auto bytes = Encode(call.args).value();
      call.done(call.context, 1, bytes.data(), bytes.size(), nullptr, nullptr);
    } else {
      call.done(call.context, 0, nullptr, 0, "no-handler", ("nobody serves " + call.channel).c_str());
    }
  }
};

// The test's program: two calls and a pause, its outcome kept here.
struct ProgramLog {
  // The outer optional tells whether the call has finished at all, the Result inside whether it
  // succeeded.
  std::optional<Result<Value>> echoed;
  std::optional<Result<Value>> refused;
  bool pausedAndResumed = false;
};
// A program's entry takes no parameters, so it reaches the log of the running test through this
// pointer, which the fixture sets and clears.
ProgramLog* programLog = nullptr;

// The steps run strictly one after another: the second call is not sent until the first has been
// answered, and the pause begins only after the second.
Task<void> TestProgram() {
  Channels& channels = ui::EnsureInitialized().channels();
  programLog->echoed.emplace(co_await channels.Call("kestrov/echo", "say", Value("hello")));
  programLog->refused.emplace(co_await channels.Call("kestrov/missing", "ask"));
  co_await Delay(ui::EnsureInitialized().scheduler(), Milliseconds(30));
  programLog->pausedAndResumed = true;
}

// A program with one button that counts its presses.
int presses = 0;
Task<void> ButtonProgram() {
  ui::ButtonSpec button;
  button.label = "Go";
  button.onPress = [] { ++presses; };
  ui::RunApp(ui::FilledButton(std::move(button)));
  // Makes the function a coroutine, as nothing else in it awaits.
  co_return;
}

class AppBoundary : public ::testing::Test {
 protected:
  void SetUp() override { programLog = &log; }
  // The instance goes first, while the engine, the host table and the log it may still use are
  // alive. A test that destroyed it itself must have set the pointer to null.
  void TearDown() override {
    if (instance) instance->functions->destroy(instance);
    programLog = nullptr;
  }

  // Returns 1 with instance set, or 0 with the reason in error. Only the host's version varies;
  // the start information always carries the current one, so a mismatch comes from the engine's
  // side alone.
  int Start(const char* dataDirectory, uint32_t version = KV_APP_API_VERSION, ProgramMain main = &TestProgram) {
    host = engine.Table();
    host.version = version;
    KvAppStartInfo info{};
    info.version = KV_APP_API_VERSION;
    info.data_directory = dataDirectory;
    info.width = 400;
    info.height = 300;
    info.scale = 1.5f;
    return StartProgram(main, &host, &info, &instance, error, sizeof error);
  }

  // Runs what is due, as the engine does on its wake-up message and timer.
  void RunFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    // Runs at least once even for a span of zero, and keeps polling without sleeping. Recorded
    // wake-ups and timers are not consulted, so a pause ends simply because enough time has
    // passed.
    do {
      instance->functions->run_due(instance);
    } while (std::chrono::steady_clock::now() < end);
  }

  RecordingEngine engine;
  KvAppHostApi host{};
  KvAppInstance* instance = nullptr;
  char error[512] = "";
  ProgramLog log;
};

TEST_F(AppBoundary, StartsOnlyWithItsDataAndAMatchingEngine) {
  EXPECT_EQ(Start(KV_TEST_DATA_DIR, KV_APP_API_VERSION + 1), 0);
  EXPECT_NE(std::string(error).find("another version"), std::string::npos) << error;
  // The fixture relies on this too: a null instance is what keeps TearDown from destroying one
  // that was never made.
  EXPECT_EQ(instance, nullptr);

  EXPECT_EQ(Start(KV_TEST_DATA_DIR "/no-such-folder"), 0);
  EXPECT_NE(std::string(error).find("line-break"), std::string::npos) << error;

  char tiny[8];
  KvAppStartInfo info{KV_APP_API_VERSION, "", nullptr, 0, 10, 10, 1.0f};
  EXPECT_EQ(StartProgram(&TestProgram, &host, &info, &instance, tiny, sizeof tiny), 0);
  // Of the 8 bytes, 7 hold text and the last holds the NUL.
  EXPECT_EQ(std::strlen(tiny), sizeof tiny - 1) << "the message is cut to the buffer, NUL included";
}

TEST_F(AppBoundary, TheProgramRunsFromTheFirstRunDueAndItsCallsCrossAsEncodedValues) {
  ASSERT_EQ(Start(KV_TEST_DATA_DIR), 1) << error;
  ASSERT_NE(instance, nullptr);
  EXPECT_TRUE(engine.calls.empty()) << "nothing runs before the engine's loop does";
  EXPECT_GT(engine.wakes, 0) << "the engine is woken to run the program";

  // Well beyond the program's 30 ms pause, so all of its steps can finish within the span.
  RunFor(std::chrono::milliseconds(200));
  // An assertion that stops the test, because the lines below index both calls.
  ASSERT_EQ(engine.calls.size(), 2u);
  EXPECT_EQ(engine.calls[0].method, "say");
  EXPECT_EQ(engine.calls[0].args, Value("hello"));
  ASSERT_TRUE(log.echoed && log.echoed->ok());
  EXPECT_EQ(log.echoed->value(), Value("hello"));
  ASSERT_TRUE(log.refused && !log.refused->ok());
  EXPECT_EQ(log.refused->error().code, "no-handler");
  EXPECT_NE(log.refused->error().message.find("kestrov/missing"), std::string::npos);

  EXPECT_TRUE(log.pausedAndResumed);
  ASSERT_FALSE(engine.timers.empty());
  // The delay is what remains of the 30 ms when the timer is set, so any value from 1 to 30 is
  // right.
  EXPECT_GT(engine.timers.front(), 0) << "the pause arms the timer first";
  EXPECT_LE(engine.timers.front(), 30);
  EXPECT_EQ(engine.timers.back(), -1) << "no timer stays armed once nothing waits";
  EXPECT_TRUE(engine.errors.empty());
}

TEST_F(AppBoundary, FramesAreRequestedOnResizeAndRenderedIntoTheEnginesPixels) {
  ASSERT_EQ(Start(KV_TEST_DATA_DIR), 1) << error;
  RunFor(std::chrono::milliseconds(50));
  // A stride wider than the frame: the pixels past each row stay untouched.
  constexpr int kStride = 210;
  constexpr uint32_t kUntouched = 0x12345678u;
  // Holds 100 rows of 210 pixels, each starting as the marker, so a write past a row's end shows.
  std::vector<uint32_t> pixels(kStride * 100, kUntouched);
  // The stride counts pixels, not bytes: each row has 200 drawn pixels and 10 of padding. Index
  // 199 is the last drawn pixel of the first row, and 205 lies in its padding.
  EXPECT_EQ(instance->functions->render(instance, pixels.data(), 200, 100, kStride, 0), 1);
  EXPECT_EQ(pixels[0] >> 24, 0xFFu) << "an opaque background everywhere";
  EXPECT_EQ(pixels[199] >> 24, 0xFFu);
  EXPECT_EQ(pixels[205], kUntouched);

  // Compared with the count so far, since starting and running the program may already have asked
  // for frames.
  const int before = engine.frameRequests;
  instance->functions->resize(instance, 200, 100, 2.0f);
  EXPECT_GT(engine.frameRequests, before) << "a new scale wants a new frame";
  EXPECT_NE(instance->functions->needs_frame(instance), 0);
  // Rows 200 wide cannot lie 100 apart without overlapping, so the call has to fail.
  EXPECT_EQ(instance->functions->render(instance, pixels.data(), 200, 100, 100, 0), 0) << "a stride below the width";
}

// The engine passes on Windows' "Show animations" setting; the toolkit's transitions follow it.
TEST_F(AppBoundary, TheSystemsAnimationSettingReachesTheToolkit) {
  ASSERT_EQ(Start(KV_TEST_DATA_DIR), 1) << error;
  EXPECT_FALSE(ui::EnsureInitialized().runtime().reducedMotion());
  // No run_due follows, so the setting must have reached the runtime by the time this call
  // returns.
  instance->functions->set_reduced_motion(instance, 1);
  EXPECT_TRUE(ui::EnsureInitialized().runtime().reducedMotion());
  instance->functions->set_reduced_motion(instance, 0);
  EXPECT_FALSE(ui::EnsureInitialized().runtime().reducedMotion());
}

TEST_F(AppBoundary, EndingWithACallUnansweredIsClean) {
  // Must come before the program first runs, or its first call would be answered on the spot.
  engine.answerAtOnce = false;
  ASSERT_EQ(Start(KV_TEST_DATA_DIR), 1) << error;
  RunFor(std::chrono::milliseconds(20));
  // Exactly one, as the program is still suspended in its first call and has not reached the
  // second.
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_FALSE(log.echoed.has_value());
  instance->functions->destroy(instance);
  // Keeps TearDown from destroying the instance a second time.
  instance = nullptr;
  EXPECT_FALSE(log.echoed.has_value()) << "the program went away before its answer";
  EXPECT_TRUE(engine.errors.empty());
}

TEST_F(AppBoundary, TheSemanticsTreeIsPublishedOnlyWhileEnabledAndOnlyWhenItChanged) {
  ASSERT_EQ(Start(KV_TEST_DATA_DIR, KV_APP_API_VERSION, &ButtonProgram), 1) << error;
  RunFor(std::chrono::milliseconds(20));
  std::vector<uint32_t> pixels(400 * 300);
  const auto& f = *instance->functions;
  ASSERT_EQ(f.render(instance, pixels.data(), 400, 300, 400, 0), 1);
  EXPECT_TRUE(engine.trees.empty()) << "nobody listens yet";

  f.semantics_enable(instance, 1);
  // The "states actions" end of a button's line. Actions are numbers that become bit positions in
  // the mask, whereas the state constants are used as masks directly.
  const std::string pressable = std::to_string(KV_APP_STATE_FOCUSABLE) + " " +
                                std::to_string((1u << KV_APP_ACTION_PRESS) | (1u << KV_APP_ACTION_FOCUS));
  ASSERT_EQ(engine.trees.size(), 1u) << "published before semantics_enable returns";
  // Nothing inside is focused yet: the root says it has the focus.
  const std::string rootFocused = std::to_string(KV_APP_STATE_FOCUSABLE | KV_APP_STATE_FOCUSED);
  EXPECT_EQ(engine.trees[0], (std::vector<std::string>{"0  " + rootFocused + " 0", "2 Go " + pressable}));
  f.render(instance, pixels.data(), 400, 300, 400, 0);
  EXPECT_EQ(engine.trees.size(), 1u) << "an unchanged tree is not published again";

  // The button is the second node of the tree just checked. Actions address a node by its id, not
  // by its place in the list.
  const uint32_t button = engine.lastIds.at(1);
  EXPECT_EQ(f.semantics_action(instance, button, KV_APP_ACTION_PRESS, 0), 1);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(f.semantics_action(instance, button, KV_APP_ACTION_DISMISS, 0), 0) << "not offered";
  EXPECT_EQ(f.semantics_action(instance, button, 99, 0), 0) << "no such action";
  EXPECT_EQ(f.semantics_action(instance, 0, KV_APP_ACTION_PRESS, 0), 0) << "no such node";
  f.render(instance, pixels.data(), 400, 300, 400, 0);
  ASSERT_EQ(engine.trees.size(), 2u) << "the press focused the button";
  // Cutting pressable at its space leaves " " and the action mask, so only the states differ from
  // the first tree: the button is now focused as well as focusable.
  EXPECT_EQ(engine.trees[1][1], "2 Go " + rootFocused + pressable.substr(pressable.find(' ')));
  EXPECT_EQ(engine.trees[1][0], "0  " + std::to_string(KV_APP_STATE_FOCUSABLE) + " 0") << "and no longer the root";

  f.semantics_enable(instance, 0);
  // Asks for focus and then renders with publishing turned off; the count must stay at 2 through
  // both.
  f.semantics_action(instance, button, KV_APP_ACTION_FOCUS, 0);
  f.render(instance, pixels.data(), 400, 300, 400, 0);
  EXPECT_EQ(engine.trees.size(), 2u);
  EXPECT_TRUE(engine.errors.empty());
}

}  // namespace
}  // namespace kv::app
