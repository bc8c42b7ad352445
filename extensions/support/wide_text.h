#pragma once
// UTF-8 (what channels carry) to and from UTF-16 (what the "W" functions take).
#include <optional>
#include <string>
#include <string_view>

namespace kv::extensions {

// Strict: overlong forms, encoded surrogates and bytes that start nothing are errors.
bool IsWellFormedUtf8(std::string_view text);

// Empty optional for text that is not well-formed UTF-8 (or UTF-16).
std::optional<std::wstring> WideFromUtf8(std::string_view text);
std::optional<std::string> Utf8FromWide(std::wstring_view text);

}  // namespace kv::extensions
