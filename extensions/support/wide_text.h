#pragma once
// UTF-8 (what channels carry) to and from UTF-16 (what the "W" functions take).
#include <optional>
#include <string>
#include <string_view>

namespace kv::extensions {

// Empty optional for text that is not well-formed UTF-8 (or UTF-16): overlong forms,
// encoded or lone surrogates and bytes that start nothing are errors, never replaced.
std::optional<std::wstring> WideFromUtf8(std::string_view text);
std::optional<std::string> Utf8FromWide(std::wstring_view text);

}  // namespace kv::extensions
