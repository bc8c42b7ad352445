#pragma once
// The character-level grammar of URIs that the link and launcher components check before
// anything crosses a process boundary or reaches the shell.
#include <string_view>

namespace kv::extensions {

// The scheme of `text`: the letters before the first ':' when they form a scheme
// (ALPHA *( ALPHA / DIGIT / "+" / "-" / "." )); empty when there is none.
std::string_view UriScheme(std::string_view text);

// True when every ASCII character of `text` may appear in a URI (unreserved, reserved,
// '%' followed by two hex digits) and the rest is well-formed UTF-8. Non-ASCII text is
// allowed as internationalised addresses carry it; spaces, control characters (NUL
// included), '"', '<', '>', '\\', '^', '`', '{', '|', '}' and stray '%' are not.
bool HasOnlyUriCharacters(std::string_view text);

// An absolute URI: a scheme of at least two characters, ':' and only URI characters.
// Scheme-only forms count ("kestrov:open", "kestrov:"): that is what the grammar calls
// absolute. One-letter schemes do not: on Windows "C:/x" is a drive path, not a link.
bool IsAbsoluteUri(std::string_view text);

}  // namespace kv::extensions
