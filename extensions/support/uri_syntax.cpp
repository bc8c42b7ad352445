/*
 * Checks text against the character rules of URIs in two separate checks, one for the scheme and
 * one for the characters. Neither splits the text into host, path or query. IsAbsoluteUri requires
 * both to pass.
 */
#include "extensions/support/uri_syntax.h"

#include "portable/core/utf8.h"

namespace kv::extensions {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Unreserved and reserved characters of the grammar; '%' is checked with what follows.
bool IsUriAsciiCharacter(char c) {
  if (IsAlpha(c) || IsDigit(c)) return true;
  constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=";
  return kOthers.find(c) != std::string_view::npos;
}

}  // namespace

std::string_view UriScheme(std::string_view text) {
  if (text.empty() || !IsAlpha(text[0])) return {};
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return text.substr(0, i);
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return {};
}

bool HasOnlyUriCharacters(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) continue;  // checked as UTF-8 below
    if (c == '%') {
      // A '%' needs two characters after it: in "a%4" only 2 remain from i, so it is refused
      // before text[i + 2] is read.
      if (text.size() - i < 3) return false;
      if (!IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])) return false;
      // The loop's own ++i moves past the last hex digit.
      i += 2;
      continue;
    }
    if (!IsUriAsciiCharacter(c)) return false;
  }
  return IsValidUtf8(text);
}

bool IsAbsoluteUri(std::string_view text) { return UriScheme(text).size() >= 2 && HasOnlyUriCharacters(text); }

}  // namespace kv::extensions
