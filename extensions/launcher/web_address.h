#pragma once
// Which addresses the launcher hands to the shell: absolute http and https only.
#include <string_view>

namespace kv::extensions {

// True for "http://host..." and "https://host..." (scheme in any letter case) with a
// valid authority (web_authority.h) and only URI characters. Everything else is refused,
// whatever the shell would make of it: other schemes (file:, javascript:, mailto:, ftp:, shell:...),
// relative or scheme-relative forms, the empty string, and any space, control character
// or NUL, leading and trailing ones included (no trimming: what is asked is what opens).
bool IsLaunchableWebAddress(std::string_view address);

}  // namespace kv::extensions
