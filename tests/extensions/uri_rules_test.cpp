// The address rules of the link and launcher components, as tables.
#include <gtest/gtest.h>

#include <string>

#include "extensions/launcher/web_address.h"
#include "extensions/support/uri_syntax.h"

namespace kv::extensions {
namespace {

using namespace std::string_literals;

// The text is a std::string so that a row can carry an embedded NUL. Such rows need the `s`
// suffix: without it the literal would end at the NUL and leave a valid address.
struct Case {
  std::string text;
  bool expected;
};

// A scheme starts with a letter, has at least two characters and may go on with digits, `+`, `-`
// and `.`; nothing need follow its colon. A percent sign needs two hexadecimal digits after it, so
// `%2F` passes while `%2` and `%zz` fail.
TEST(UriRules, AbsoluteUri) {
  // The byte rows are malformed UTF-8: C0 AF would decode to 2F, which must be written as one
  // byte, ED A0 80 would decode to U+D800, and D0 announces a second byte that never comes.
  const Case cases[] = {
      {"kestrov://open/home", true},
      {"kestrov:open", true},  // scheme-only forms are absolute URIs
      {"kestrov:", true},
      {"https://kestrov.example/a?b=c#d", true},
      {"x-kv+1.0:path", true},
      {"kestrov://путь/к", true},  // internationalised text as UTF-8
      {"kestrov://a%2Fb", true},
      {"C:/Users/file.txt", false},  // one-letter scheme: a drive path
      {"C:\\Users\\file.txt", false},
      {"", false},
      {":nothing", false},
      {"1abc:x", false},
      {"no-colon", false},
      {"/relative/path", false},
      {"kes trov:x", false},
      {"kestrov://a b", false},
      {" kestrov://a", false},
      {"kestrov://a\n", false},
      {"kestrov://a\0b"s, false},
      {"kestrov://a%2", false},
      {"kestrov://a%zz", false},
      {"kestrov://<script>", false},
      {"kestrov://\xC0\xAF", false},      // overlong '/'
      {"kestrov://\xED\xA0\x80", false},  // encoded surrogate
      {"kestrov://\xFF", false},
      {"kestrov://\xD0", false},  // truncated sequence
  };
  // The quotes in the failure text make leading and trailing spaces visible.
  for (const Case& c : cases) EXPECT_EQ(IsAbsoluteUri(c.text), c.expected) << '"' << c.text << '"';
}

// Stricter than the absolute URI rule: the scheme must be http or https, in any letter case, and a
// non-empty host must follow `//`. So `mailto:` and `https:kestrov.example` fail here although
// they have a scheme.
TEST(UriRules, LaunchableWebAddress) {
  // Spaces and control characters are refused at the ends too, not trimmed, so a caller has to
  // pass the exact address.
  const Case cases[] = {
      {"https://kestrov.example/", true},
      {"https://kestrov.example/#hero-auth", true},
      {"https://kestrov.example/account.html?intent=promo", true},
      {"http://kestrov.example", true},
      {"HTTPS://Kestrov.Example/", true},
      {"hTtP://kestrov.example:8080/x", true},
      {"https://user@kestrov.example/", true},
      {"https://[::1]:8443/", true},
      {"https://пример.рф/", true},
      {"ftp://kestrov.example/", false},
      {"file:///C:/Windows/System32/calc.exe", false},
      {"file://server/share", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@kestrov.example", false},
      {"shell:startup", false},
      {"https:kestrov.example", false},  // no authority
      {"https://", false},
      {"https:///path", false},
      {"https://:443/", false},
      {"//kestrov.example/", false},
      {"/account.html", false},
      {"kestrov.example", false},
      {"", false},
      {" https://kestrov.example/", false},
      {"https://kestrov.example/ ", false},
      {"https://kestrov.example/\t", false},
      {"https://kestrov.example/a b", false},
      {"https://kestrov.example/\r\nx", false},
      {"https://kestrov.example/\0.exe"s, false},
      {"https://kestrov.example/\x7F", false},
      {"https://kestrov.example/\"x", false},
      {"https://kestrov.example/\xFF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLaunchableWebAddress(c.text), c.expected) << '"' << c.text << '"';
}

// The authority by the rules of its parts: registered names, IPv4, bracketed IPv6, and a
// numeric port in range.
TEST(UriRules, LaunchableWebAddressAuthority) {
  // A label has 1 to 63 characters, with no hyphen at either end. A numeric last label makes the
  // host an IPv4 address, which then needs exactly four parts of 0 to 255 without leading zeros;
  // `1.2.3` is refused, not read as a short form. A port runs from 1 to 65535 without leading
  // zeros, and 99999999999 checks a number too large for 32 bits.
  const Case cases[] = {
      {"https://a/", true},
      {"https://xn--e1afmkfd.xn--p1ai/", true},
      {"https://kestrov-vpn.example./", true},  // the root's trailing dot
      {"https://127.0.0.1/", true},
      {"https://255.255.255.255:65535/", true},
      {"https://[2001:db8::1]/", true},
      {"https://[::]/", true},
      {"https://[1:2:3:4:5:6:7:8]/", true},
      {"https://[::ffff:192.0.2.1]/", true},
      {"https://kestrov.example:1/", true},
      {"https://]/", false},
      {"https://[]/", false},
      {"https://../", false},
      {"https://./", false},
      {"https://-/", false},
      {"https://a-.example/", false},
      {"https://a..example/", false},
      {"https://a_b.example/", false},
      {"https://a:port/", false},
      {"https://a:/", false},
      {"https://a:0/", false},
      {"https://a:65536/", false},
      {"https://a:080/", false},
      {"https://a:99999999999/", false},
      {"https://a:1:2/", false},
      {"https://256.0.0.1/", false},
      {"https://1.2.3/", false},
      {"https://1.2.3.4.5/", false},
      {"https://01.2.3.4/", false},
      {"https://example.123/", false},  // a numeric last label is no registered name
      {"https://[1:2:3:4:5:6:7:8:9]/", false},
      {"https://[1::2::3]/", false},
      {"https://[:1]/", false},
      {"https://[1:]/", false},
      {"https://[12345::]/", false},
      {"https://[::g]/", false},
      {"https://[::1]x/", false},
      {"https://[::1/", false},
      {"https://[v1.x]/", false},  // future address forms are not opened
      {"https://" + std::string(64, 'a') + ".example/", false},
      {"https://" + std::string(63, 'a') + ".example/", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLaunchableWebAddress(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace kv::extensions
