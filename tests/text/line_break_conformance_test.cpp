// Unicode's own line-break test cases (LineBreakTest.txt, Debian unicode-data). Every
// boundary must come out as the file says, except where the file's deciding rule is the
// one this breaker knowingly leaves out (see line_breaker.h).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "portable/text/line_breaker.h"
#include "text_test_data.h"

namespace kv::text {
namespace {

struct Boundary {
  bool breaks = false;
  std::string rule;  // the test file's deciding rule, e.g. "18.0"
};

// "× 0023 × 0020 ÷ 2014 ÷ #  × [0.3] NUMBER SIGN (AL) × [7.01] SPACE ..." -> code points,
// and per boundary after the first code point whether it breaks and by which rule.
bool ParseCase(const std::string& line, std::u32string& text, std::vector<Boundary>& boundaries) {
  const auto hash = line.find('#');
  if (hash == std::string::npos) return false;
  std::istringstream data(line.substr(0, hash));
  std::string token;
  std::vector<bool> marks;
  while (data >> token) {
    if (token == "\xC3\x97") {
      marks.push_back(false);  // ×
    } else if (token == "\xC3\xB7") {
      marks.push_back(true);  // ÷
    } else {
      text.push_back(char32_t(std::stoul(token, nullptr, 16)));
    }
  }
  // Rules in the comment, in boundary order: "[7.01]".
  std::vector<std::string> rules;
  const std::string comment = line.substr(hash);
  for (size_t at = comment.find('['); at != std::string::npos; at = comment.find('[', at + 1)) {
    rules.push_back(comment.substr(at + 1, comment.find(']', at) - at - 1));
  }
  if (marks.size() != text.size() + 1 || rules.size() != marks.size()) return false;
  for (size_t i = 0; i < marks.size(); ++i) boundaries.push_back({marks[i], rules[i]});
  return true;
}

TEST(LineBreakConformance, UnicodeTestCasesPass) {
  // LB30b for unassigned pictographic code points needs emoji data we do not ship.
  const std::set<std::string> leftOut = {"30.22"};
  std::ifstream in(KV_LINE_BREAK_TEST_TXT);
  ASSERT_TRUE(in) << KV_LINE_BREAK_TEST_TXT;
  int cases = 0, skipped = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::u32string text;
    std::vector<Boundary> expected;
    ASSERT_TRUE(ParseCase(line, text, expected)) << line;
    ++cases;
    const auto actual = FindLineBreaks(text, *testing::Breaks());
    for (size_t i = 1; i < text.size(); ++i) {
      if ((actual[i] != BreakAction::kNone) == expected[i].breaks) continue;
      if (leftOut.count(expected[i].rule)) {
        ++skipped;
        break;
      }
      ADD_FAILURE() << "boundary " << i << " of: " << line;
      break;
    }
  }
  EXPECT_GT(cases, 7000);  // the whole file was read
  EXPECT_LE(skipped, 2);
}

}  // namespace
}  // namespace kv::text
