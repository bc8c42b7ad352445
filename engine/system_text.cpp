/*
 * Converts text between UTF-16 and UTF-8 and turns system error codes into one readable phrase.
 * SystemErrorText fetches the message with its inserts untouched, trims its end, lets FillInserts
 * put the subject in, and converts the result to UTF-8 with the code appended.
 */
#include "engine/system_text.h"

#include <memory>

namespace kv::win32 {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  // The first call only measures; the explicit length means no terminator is counted or written.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  if (size <= 0) return L"?";
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
  return wide;
}

}  // namespace

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
  return text;
}

std::wstring FillInserts(std::wstring_view text, std::wstring_view subject) {
  std::wstring filled;
  filled.reserve(text.size() + subject.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone % at the very end has nothing to introduce and is copied as it is.
    if (text[i] != L'%' || i + 1 >= text.size()) {
      filled += text[i];
      continue;
    }
    if (!IsDigit(text[i + 1]) || text[i + 1] == L'0') {
      // An escape (%%, %n, %0, ...): kept whole, so that "%%1" is not taken for an insert.
      filled += text[i];
      filled += text[++i];
      continue;
    }
    size_t end = i + 2;
    if (end < text.size() && IsDigit(text[end])) ++end;
    // Only a one-digit %1 takes the subject: for %12 the end lies one further, so it becomes "?".
    const bool first = end == i + 2 && text[i + 1] == L'1';
    // A format part goes with its insert, so %1!s! is replaced whole; without a closing ! the text
    // after the number stays.
    if (end < text.size() && text[end] == L'!') {
      const size_t close = text.find(L'!', end + 1);
      if (close != std::wstring_view::npos) end = close + 1;
    }
    filled += first && !subject.empty() ? std::wstring(subject) : std::wstring(L"?");
    // The loop's own increment then lands on end, the first character after the insert.
    i = end - 1;
  }
  return filled;
}

std::string SystemErrorText(DWORD code, std::string_view subject) {
  wchar_t* buffer = nullptr;
  // Inserts are filled here, not by the system: it would read arguments the message may
  // want more of than we pass.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // The system allocated the buffer, so LocalFree must release it, also when a conversion below
  // throws. After a failed call it is null and length is 0.
  const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(buffer, &LocalFree);
  std::wstring_view text(buffer ? buffer : L"", length);
  // The full stop goes too, since the code follows: "Access is denied." ends up as "Access is
  // denied (error 5)".
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
    text.remove_suffix(1);
  const std::string result = Utf8FromWide(FillInserts(text, WideFromUtf8(subject)));
  const std::string number = "error " + std::to_string(code);
  return result.empty() ? number : result + " (" + number + ")";
}

}  // namespace kv::win32
