/*
 * Decides whether an address may be launched, testing the scheme, then the characters, then the
 * authority, and stopping at the first failure.
 */
#include "extensions/launcher/web_address.h"

#include "extensions/launcher/web_authority.h"
#include "extensions/support/uri_syntax.h"

namespace kv::extensions {
namespace {

// `lower` must already be lower case, since only `a` is folded.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

bool IsLaunchableWebAddress(std::string_view address) {
  const std::string_view scheme = UriScheme(address);
  if (!EqualsIgnoringAsciiCase(scheme, "http") && !EqualsIgnoringAsciiCase(scheme, "https")) return false;
  if (!HasOnlyUriCharacters(address)) return false;
  std::string_view rest = address.substr(scheme.size() + 1);
  if (rest.substr(0, 2) != "//") return false;
  rest.remove_prefix(2);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  return IsValidWebAuthority(authority);
}

}  // namespace kv::extensions
