/*
 * Checks text conversion inside the test program, but argument splitting and the debug console in
 * helper programs, since a process has one real command line and at most one console. ArgumentsOf
 * starts the echo helper, decodes the hex lines of its report and returns the list for comparison
 * with the table. The console test compares the probe's whole report, order included.
 */
#include "host/console_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/child_process.h"

namespace kv::host {
namespace {

using test::ChildProcess;
using test::Lines;
using test::SiblingProgram;

constexpr DWORD kChildTimeoutMs = 60000;

struct WideCase {
  const char* name;
  const wchar_t* text;
  std::string utf8;
};

TEST(WideToUtf8, ConvertsOrGivesEmpty) {
  const wchar_t unpaired_high[] = {L'a', 0xD83D, L'b', 0};
  const wchar_t unpaired_low[] = {0xDC00, 0};
  const wchar_t pair[] = {0xD83D, 0xDE00, 0};  // U+1F600
  const WideCase cases[] = {
      {"null", nullptr, ""},
      {"empty", L"", ""},
      {"ascii", L"kestrov://open?x=1", "kestrov://open?x=1"},
      {"cyrillic", L"\u041a\u0435\u0441\u0442\u0440\u043e\u0432", "\xd0\x9a\xd0\xb5\xd1\x81\xd1\x82\xd1\x80\xd0\xbe\xd0\xb2"},
      {"surrogate pair", pair, "\xf0\x9f\x98\x80"},
      {"unpaired high surrogate", unpaired_high, ""},
      {"unpaired low surrogate", unpaired_low, ""},
  };
  for (const WideCase& c : cases) {
    EXPECT_EQ(WideToUtf8(c.text), c.utf8) << c.name;
  }
}

std::string FromHex(const std::string& hex) {
  std::string bytes;
  // Two digits make one byte: "d09a" gives 0xd0, then 0x9a. Testing i + 1 lets an empty string
  // through without a round.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// Starts the echo helper with `command_line` as its exact command line and returns the
// argument list it prepared.
std::vector<std::string> ArgumentsOf(const std::wstring& command_line) {
  ChildProcess child;
  // ASSERT_ macros need a function that returns void, so failures are recorded here and the run
  // goes on.
  EXPECT_TRUE(child.Start(SiblingProgram(L"host_args_echo.exe"), command_line));
  EXPECT_EQ(child.WaitExit(kChildTimeoutMs), 0u);
  const std::vector<std::string> lines = Lines(child.Report());
  if (lines.empty()) {
    ADD_FAILURE() << "no report from the helper";
    return {};
  }
  // An empty argument arrives as an empty line and is counted: a "" b reports 3, followed by three
  // lines.
  EXPECT_EQ(std::stoul(lines[0]), lines.size() - 1);
  std::vector<std::string> arguments;
  for (size_t i = 1; i < lines.size(); ++i) arguments.push_back(FromHex(lines[i]));
  return arguments;
}

struct CommandLineCase {
  const char* name;
  std::wstring command_line;
  std::vector<std::string> arguments;
};

TEST(CommandLineArgumentsUtf8, SplitsTheRealCommandLine) {
  std::wstring with_surrogate = L"echo.exe first ";
  // The x that follows is no low surrogate, so the unit stays unpaired. The expected result is an
  // empty second argument, x included, with "third" still in third place.
  with_surrogate += static_cast<wchar_t>(0xD800);
  with_surrogate += L"x third";
  const CommandLineCase cases[] = {
      {"program name only", L"echo.exe", {}},
      {"quoted program name only", L"\"C:\\some dir\\echo.exe\"", {}},
      {"quoted arguments with spaces", L"echo.exe \"one two\" plain \"three  four\"", {"one two", "plain", "three  four"}},
      {"empty quoted argument keeps its place", L"echo.exe a \"\" b", {"a", "", "b"}},
      {"cyrillic", L"echo.exe \u041a\u0435\u0441\u0442\u0440\u043e\u0432 VPN",
       {"\xd0\x9a\xd0\xb5\xd1\x81\xd1\x82\xd1\x80\xd0\xbe\xd0\xb2", "VPN"}},
      {"unpaired surrogate becomes empty in place", with_surrogate, {"first", "", "third"}},
      {"deep link", L"echo.exe kestrov://ticket?id=7", {"kestrov://ticket?id=7"}},
  };
  for (const CommandLineCase& c : cases) {
    EXPECT_EQ(ArgumentsOf(c.command_line), c.arguments) << c.name;
  }
}

TEST(OpenDebugConsole, PointsTheStandardStreamsAtANewConsole) {
  ChildProcess child;
  // The first argument selects the file to run; probe.exe is merely the program name the child
  // sees in its command line.
  ASSERT_TRUE(child.Start(SiblingProgram(L"host_console_probe.exe"), L"probe.exe"));
  ASSERT_EQ(child.WaitExit(kChildTimeoutMs), 0u);
  const std::vector<std::string> expected = {"resynced 1", "marker-stdout 1", "marker-stderr 1", "marker-cout 1"};
  EXPECT_EQ(Lines(child.Report()), expected);
}

}  // namespace
}  // namespace kv::host
