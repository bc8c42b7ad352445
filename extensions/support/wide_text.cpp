/*
 * Converts text between UTF-8 and UTF-16 with the Windows conversion functions. Each direction
 * calls the system twice: first without a buffer to learn the length, then to fill a string of
 * that length. A failed call or a second length that differs gives an empty optional, not partial
 * text.
 */
#include "extensions/support/wide_text.h"

#include <windows.h>

#include <climits>

#include "portable/core/utf8.h"

namespace kv::extensions {

// Both conversions check well-formedness themselves: MB_ERR_INVALID_CHARS and
// WC_ERR_INVALID_CHARS turn what the system would replace with U+FFFD into an error.
std::optional<std::wstring> WideFromUtf8(std::string_view text) {
  // The system functions reject a zero length, so empty text is answered here.
  if (text.empty()) return std::wstring();
  if (text.size() > INT_MAX || !IsValidUtf8(text)) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length) != length) {
    return std::nullopt;
  }
  return wide;
}

std::optional<std::string> Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return std::string();
  // One UTF-16 unit needs at most 3 UTF-8 bytes, so the output length fits an int too.
  if (text.size() > INT_MAX / 4) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string utf8(static_cast<size_t>(length), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, utf8.data(), length, nullptr, nullptr) !=
      length) {
    return std::nullopt;
  }
  return utf8;
}

}  // namespace kv::extensions
