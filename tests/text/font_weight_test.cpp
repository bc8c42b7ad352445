#include "portable/text/font_weight.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::text {
namespace {

TEST(FontWeight, MatchesTheNearestFaceAsCssDoes) {
  // The Roboto faces the program ships.
  const std::vector<int> shipped = {100, 300, 400, 500, 700, 900};
  const struct {
    int requested, expected;
  } cases[] = {
      {100, 100}, {200, 100}, {250, 100}, {300, 300}, {350, 300}, {400, 400}, {450, 500},
      {500, 500}, {550, 700}, {600, 700}, {700, 700}, {800, 900}, {900, 900}, {1, 100},
      {1000, 900}, {-5, 100}, {5000, 900},
  };
  for (const auto& c : cases) {
    auto index = MatchFontWeight(c.requested, shipped);
    ASSERT_TRUE(index.has_value()) << c.requested;
    EXPECT_EQ(shipped[*index], c.expected) << "requested " << c.requested;
  }
}

TEST(FontWeight, FallsBackAcrossTheMiddleBandInCssOrder) {
  // 400 with no 400/500: lighter ones first, then heavier.
  EXPECT_EQ(*MatchFontWeight(400, std::vector<int>{300, 600}), 0u);
  // 450 with only heavier than 500 and lighter: lighter wins.
  EXPECT_EQ(*MatchFontWeight(450, std::vector<int>{900, 100}), 1u);
  // 500 with nothing at or below: the lightest above 500.
  EXPECT_EQ(*MatchFontWeight(500, std::vector<int>{900, 700}), 1u);
  // Heavy request with only lighter faces: the heaviest of them.
  EXPECT_EQ(*MatchFontWeight(800, std::vector<int>{300, 500}), 1u);
  // Light request with only heavier faces: the lightest of them.
  EXPECT_EQ(*MatchFontWeight(200, std::vector<int>{700, 400}), 1u);
  EXPECT_FALSE(MatchFontWeight(400, std::vector<int>{}).has_value());
}

}  // namespace
}  // namespace kv::text
