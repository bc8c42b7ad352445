#pragma once
// UTF-8 well-formedness, as Unicode defines it: no overlong forms, no surrogates, nothing
// above U+10FFFF.
#include <string_view>

namespace kv {

bool IsValidUtf8(std::string_view text);

}  // namespace kv
