// The address rules of the link and launcher components, as tables.
#include <gtest/gtest.h>

#include <string>

#include "extensions/launcher/web_address.h"
#include "extensions/support/uri_syntax.h"

namespace kv::extensions {
namespace {

using namespace std::string_literals;

struct Case {
  std::string text;
  bool expected;
};

TEST(UriRules, AbsoluteUri) {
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
  for (const Case& c : cases) EXPECT_EQ(IsAbsoluteUri(c.text), c.expected) << '"' << c.text << '"';
}

TEST(UriRules, LaunchableWebAddress) {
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

}  // namespace
}  // namespace kv::extensions
