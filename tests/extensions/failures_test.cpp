// What a component answers when its handler throws: each way the C++ runtime reports a
// failure, thrown through the components' own throw points, read back as the engine gets it.
#include <gtest/gtest.h>

#include <string>

#include "contracts/channel_errors.h"
#include "tests/extensions/failing_component.h"
#include "tests/extensions/test_engine.h"

namespace {

TEST(ComponentFailuresTest, EachFailureIsAnsweredAsWhatHappened) {
  ASSERT_EQ(KvFailingTestRegister(KvTestMakeRegistrar("FailingTest", nullptr)), 1);
  struct Case {
    const char* method;
    const char* message;
  };
  const Case cases[] = {
      {"index-out-of-range", "the component failed: an index was out of range"},
      {"length-beyond-maximum", "the component failed: a length was beyond the container's maximum size"},
      {"empty-function", "the component failed: an empty function was called"},
      {"string-from-null", "the component failed: a logic error, such as a string made from a null pointer"},
      // Only memory that cannot be had is running out of resources.
      {"huge-allocation", "the component ran out of resources"},
      {"array-length-overflow", "the component ran out of resources"},
      {"not-an-exception", "the component failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    static KvTestAnswer answer;
    answer = KvTestAnswer{};
    ASSERT_EQ(KvTestCall(KV_FAILING_TEST_CHANNEL, c.method, nullptr, 0, &answer), 1);
    EXPECT_EQ(answer.kind, KV_TEST_ERROR);
    EXPECT_EQ(std::string(answer.code), kv::contract::kComponentFailed);
    EXPECT_EQ(std::string(answer.message), c.message);
  }

  // The failures above are the methods' own: one that does not fail is answered with success.
  static KvTestAnswer answer;
  answer = KvTestAnswer{};
  ASSERT_EQ(KvTestCall(KV_FAILING_TEST_CHANNEL, "succeed", nullptr, 0, &answer), 1);
  EXPECT_EQ(answer.kind, KV_TEST_SUCCESS);
}

}  // namespace
