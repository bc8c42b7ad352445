// The program's entry: the window hand-over through the window-management component, in
// order and with exactly its options, and what happens when that component fails.
#include <gtest/gtest.h>

#include "contracts/windowing_contract.h"
#include "toolkit/app/application.h"
#include "ui/main_kestrov_preview.h"
#include "ui_fixture.h"

namespace kestrov::testing {
namespace {

using kv::Value;

// Runs the program's entry against a window component whose answers each test decides, then looks
// at the calls it made, the tree it built and the errors it reported. StartProgram answers each
// call with success at once. The tests that need a late, failing or absent answer start
// kestrov::main() on the host's scheduler themselves, installing a handler of their own before it
// where one is wanted. What comes back is collected in the fixture's windowCalls and errors, which
// are read after Settle.
TEST_F(UiFixture, EntryHandsOverTheWindowInOrderWithExactlyItsOptions) {
  StartProgram();
  ASSERT_EQ(windowCalls, (std::vector<std::string>{"initialise", "waitUntilReady", "show", "focus"}));
  // The fixture stores arguments and method names in the same order, so index 1 belongs to
  // waitUntilReady and index 2 to show. The ASSERT above guarantees that both exist.
  EXPECT_EQ(windowArgs[1], Value::MakeMap({{"width", 1050.0},
                                           {"height", 820.0},
                                           {"centre", true},
                                           {"minWidth", 420.0},
                                           {"minHeight", 650.0},
                                           {"title", "Кестров VPN · Preview"}}));
  EXPECT_EQ(windowArgs[2], Value::MakeMap({{"inactive", false}}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(UiFixture, TheApplicationRunsWithItsShellSettingsAndHomeFirst) {
  StartProgram();
  ASSERT_NE(runtime().root(), nullptr);
  // The application view is expected exactly two levels below the root. A wrapper added or removed
  // there makes the cast give null, and the test stops at the next line.
  auto* app = dynamic_cast<const kv::ui::Application*>(&runtime().root()->child(0).child(0).view());
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->settings.title, "Кестров VPN · Preview");
  ASSERT_EQ(app->settings.supportedLocales.size(), 1u);
  EXPECT_EQ(app->settings.supportedLocales[0], (kv::ui::Locale{"en", "US"}));
  EXPECT_EQ(app->settings.theme.pageBackground, kv::Color{0xFF111719});
  EXPECT_EQ(app->settings.theme[kv::ui::ColorRole::kPrimary], kv::Color{0xFFD92328});
  EXPECT_EQ(app->settings.theme.themeChangeDuration, std::chrono::milliseconds(200));
  EXPECT_EQ(runtime().title(), "Кестров VPN · Preview");
  EXPECT_EQ(SelectedTab(), 0);
}

// The callback that shows and focuses is started, not awaited: the application runs while
// the window is still being shown.
TEST_F(UiFixture, TheApplicationDoesNotWaitForShowAndFocus) {
  std::vector<kv::Reply> held;
  (void)host().channels().SetHandler(kv::contract::windowing::kChannel,
                                     [&](const std::string& method, const Value&, kv::Reply reply) {
                                       windowCalls.push_back(method);
                                       // Only the reply to show is held back; the calls before it
                                       // succeed at once, so the entry gets as far as show and
                                       // waits there.
                                       if (method == kv::contract::windowing::kShow) held.push_back(reply);
                                       else reply.Success(nullptr);
                                     });
  kv::Start(host().scheduler(), kestrov::main());
  host().Settle();
  EXPECT_NE(runtime().root(), nullptr);
  // With show still unanswered, focus must not have been requested, although the application
  // already has its root.
  EXPECT_EQ(windowCalls.back(), "show");
  held.front().Success(nullptr);
  host().Settle();
  EXPECT_EQ(windowCalls.back(), "focus");
}

struct FailureCase {
  const char* name;
  bool serve;          // false: no window-management component at all
  const char* failOn;  // the method that answers with an error
};

class EntryFailure : public UiFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EntryFailure, EndsWithTheErrorBeforeTheApplicationRuns) {
  const FailureCase& c = GetParam();
  if (c.serve) {
    (void)host().channels().SetHandler(kv::contract::windowing::kChannel,
                                       [&](const std::string& method, const Value&, kv::Reply reply) {
                                         windowCalls.push_back(method);
                                         if (method == c.failOn) reply.Failure(kv::contract::windowing::kErrorWindowFailed, "no window");
                                         else reply.Success(nullptr);
                                       });
  }
  kv::Start(host().scheduler(), kestrov::main());
  host().Settle();
  EXPECT_EQ(runtime().root(), nullptr) << "the application must not run";
  ASSERT_EQ(errors.size(), 1u);
  // With a handler, the error must carry the message it replied with; without one, it must name
  // the channel that nobody serves.
  if (c.serve) EXPECT_NE(errors[0].find("no window"), std::string::npos) << errors[0];
  else EXPECT_NE(errors[0].find(kv::contract::windowing::kChannel), std::string::npos) << errors[0];
}

// failOn is not read when serve is false, because no handler is installed. The two failing methods
// are those called before show.
INSTANTIATE_TEST_SUITE_P(Entry, EntryFailure,
                         ::testing::Values(FailureCase{"Missing", false, ""},
                                           FailureCase{"InitialiseFails", true, "initialise"},
                                           FailureCase{"WaitUntilReadyFails", true, "waitUntilReady"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrov::testing
