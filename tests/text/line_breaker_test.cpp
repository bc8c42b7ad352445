#include "portable/text/line_breaker.h"

#include <gtest/gtest.h>

#include <string>

#include "portable/text/utf8_decode.h"
#include "text_test_data.h"

namespace kv::text {
namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// The text with "|" where a line may break and "¶" where it must (the end of text,
// always mandatory, is left unmarked).
std::string Marked(const std::string& text) {
  const std::u32string cps = DecodeUtf8(text);
  const auto breaks = FindLineBreaks(cps, *testing::Breaks());
  std::string out;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (breaks[i] == BreakAction::kAllowed) out += "|";
    if (breaks[i] == BreakAction::kMandatory) out += "¶";
    AppendUtf8(out, cps[i]);
  }
  return out;
}

TEST(LineBreaker, BreakOpportunitiesOfTheUiTexts) {
  const struct {
    const char* text;
    const char* marked;
  } cases[] = {
      // Quotation marks stay with their word on both sides (QU).
      {"Серверы «Кестрова» ещё готовятся.", "Серверы |«Кестрова» |ещё |готовятся."},
      // The em dash (B2) may start a line after a space, never end one before its space.
      {"локации — после", "локации |— |после"},
      {"a—b", "a|—|b"},
      {"——", "——"},
      // Hard break, and full stops that stick to their word (IS).
      {"МОЩЬ. СКОРОСТЬ.\nСВОБОДА.", "МОЩЬ. |СКОРОСТЬ.\n¶СВОБОДА."},
      {"ВЕРСИЯ 0.1.0\nVPN", "ВЕРСИЯ |0.1.0\n¶VPN"},
      {"a\r\nb", "a\r\n¶b"},
      {"a\r\rb", "a\r¶\r¶b"},
      // The slash (SY) is not a place to break before, even after a space.
      {"Войти / зарегистрироваться на сайте", "Войти / |зарегистрироваться |на |сайте"},
      // Hyphens break after themselves (HY), except inside numbers.
      {"hero-auth", "hero-|auth"},
      {"-5 и 1-2 и a-2", "-5 |и |1-2 |и |a-2"},
      // Punctuation that closes (CL, CP, EX) and opens (OP).
      {"(VPN) готов!", "(VPN) |готов!"},
      {"а (б)", "а |(б)"},
      // Numbers with prefixes and postfixes (PR, PO).
      {"$5 10% 2024", "$5 |10% |2024"},
      // Glue, word joiner, zero width space.
      {"10\u00A0км", "10\u00A0км"},
      {"a\u2060b", "a\u2060b"},
      {"a\u200Bb", "a\u200B|b"},
      {"a\u200B b", "a\u200B |b"},
      // Combining marks belong to their base; one after a space acts as a letter.
      {"е\u0301сли бы", "е\u0301сли |бы"},
      {"a \u0301b", "a |\u0301b"},
      // Ideographs break between each other; regional indicators pair up.
      {"中文", "中|文"},
      {"\U0001F1F7\U0001F1FA\U0001F1F7\U0001F1FA", "\U0001F1F7\U0001F1FA|\U0001F1F7\U0001F1FA"},
      // Ellipsis (IN) and multiple spaces.
      {"ну…   да", "ну…   |да"},
      {"", ""},
      {" ", " "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Marked(c.text), c.marked) << "text: " << c.text;
  }
}

TEST(LineBreaker, EndOfTextIsMandatoryAndStartIsNot) {
  const auto breaks = FindLineBreaks(U"ab cd", *testing::Breaks());
  ASSERT_EQ(breaks.size(), 6u);
  EXPECT_EQ(breaks.front(), BreakAction::kNone);
  EXPECT_EQ(breaks.back(), BreakAction::kMandatory);
  EXPECT_EQ(FindLineBreaks(U"", *testing::Breaks()), std::vector<BreakAction>{BreakAction::kMandatory});
}

}  // namespace
}  // namespace kv::text
