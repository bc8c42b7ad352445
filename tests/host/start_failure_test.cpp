// The start-failure box's text: each sentence in one language. The reason comes from the
// engine in English, so only the English sentence carries it.
#include "host/start_failure.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::host {
namespace {

bool HasLatinLetter(std::wstring_view text) {
  for (const wchar_t c : text) {
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
  }
  return false;
}

TEST(StartFailureText, OneLanguagePerSentenceAndTheReasonInTheEnglishOne) {
  for (const char* reason : {"cannot load the UI program data\\app.so: Bad EXE format for data\\app.so (error 193)",
                             "", "\xff not UTF-8"}) {
    const std::wstring text = StartFailureText(reason);
    const size_t lineBreak = text.find(L"\r\n");
    ASSERT_NE(lineBreak, std::wstring::npos) << reason;
    std::wstring russian = text.substr(0, lineBreak);
    const std::wstring english = text.substr(lineBreak + 2);
    // The program's name is the one Latin text the Russian sentence may hold.
    const std::wstring name = L"Kestrov VPN";
    ASSERT_NE(russian.find(name), std::wstring::npos) << reason;
    russian.erase(russian.find(name), name.size());
    EXPECT_FALSE(HasLatinLetter(russian)) << reason;
    EXPECT_EQ(english.find(L"Kestrov VPN could not start: "), 0u) << reason;
    EXPECT_GT(english.size(), std::wstring(L"Kestrov VPN could not start: ").size()) << "no reason at all";
  }
  EXPECT_NE(StartFailureText("cannot load app.so").find(L"could not start: cannot load app.so"), std::wstring::npos);
}

}  // namespace
}  // namespace kv::host
