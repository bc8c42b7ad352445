#pragma once
// The authority of a web address ("user@host:port"), checked by the rules of its parts:
// the host is a registered name (dot-separated labels of letters, digits and inner
// hyphens; UTF-8 letters allowed, since the shell converts international names), a
// dotted IPv4 address or a bracketed IPv6 address; the port, when the colon is there, is
// decimal in 1..65535.
#include <string_view>

namespace kv::extensions {

bool IsValidWebAuthority(std::string_view authority);

}  // namespace kv::extensions
