/*
 * Converts a path's UTF-8 text to UTF-16 by measuring first, then filling a string of that size.
 */
#include "portable/core/wide_path.h"

#include <windows.h>

namespace kv {

std::wstring WidePath(const Utf8Path& path) {
  const std::string& text = path.text();
  if (text.empty()) return {};
  // With an explicit length, the size returned counts no terminator.
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
  return wide;
}

}  // namespace kv
