#include "extensions/launcher/web_authority.h"

#include <cstdint>
#include <optional>

namespace kv::extensions {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsAsciiDigit(c)) return false;
  }
  return true;
}

// 0..max from decimal digits without a leading zero (an octal look-alike is no address).
std::optional<uint32_t> Decimal(std::string_view digits, uint32_t max) {
  if (!AllDigits(digits) || digits.size() > 5 || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) value = value * 10 + static_cast<uint32_t>(c - '0');
  if (value > max) return std::nullopt;
  return value;
}

bool IsIpv4(std::string_view text) {
  for (int part = 0; part < 4; ++part) {
    const size_t dot = text.find('.');
    const bool last = part == 3;
    if (last != (dot == std::string_view::npos)) return false;
    if (!Decimal(text.substr(0, dot), 255)) return false;
    if (!last) text.remove_prefix(dot + 1);
  }
  return true;
}

// The eight 16-bit groups of RFC 4291's text form, "::" standing for one or more zero
// groups, and a dotted IPv4 address as the last 32 bits.
bool IsIpv6(std::string_view text) {
  int groups = 0;
  bool compressed = false;
  if (text.substr(0, 2) == "::") {
    compressed = true;
    text.remove_prefix(2);
  } else if (!text.empty() && text.front() == ':') {
    return false;
  }
  while (!text.empty()) {
    const size_t colon = text.find(':');
    const std::string_view group = text.substr(0, colon);
    if (colon == std::string_view::npos && group.find('.') != std::string_view::npos) {
      if (!IsIpv4(group)) return false;
      groups += 2;
      break;
    }
    if (group.empty() || group.size() > 4) return false;
    for (char c : group) {
      if (!IsHexDigit(c)) return false;
    }
    ++groups;
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
    if (!text.empty() && text.front() == ':') {
      if (compressed) return false;
      compressed = true;
      text.remove_prefix(1);
    } else if (text.empty()) {
      return false;  // a trailing single colon
    }
  }
  return compressed ? groups <= 7 : groups == 8;
}

// DNS labels of at most 63 bytes and a name of at most 253 (one trailing dot allowed).
// Bytes above 0x7F are parts of UTF-8 letters; the caller has checked the UTF-8.
bool IsRegisteredName(std::string_view name) {
  if (!name.empty() && name.back() == '.') name.remove_suffix(1);
  if (name.empty() || name.size() > 253) return false;
  std::string_view last_label;
  while (true) {
    const size_t dot = name.find('.');
    const std::string_view label = name.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label) {
      if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '-' && static_cast<unsigned char>(c) < 0x80) return false;
    }
    last_label = label;
    if (dot == std::string_view::npos) break;
    name.remove_prefix(dot + 1);
  }
  // A name ending in a number would be read as an IPv4 address by resolvers.
  return !AllDigits(last_label);
}

bool IsUserInfo(std::string_view text) {
  for (char c : text) {
    if (c == '@' || c == '/' || c == '?' || c == '#' || c == '[' || c == ']') return false;
  }
  return true;
}

}  // namespace

bool IsValidWebAuthority(std::string_view authority) {
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    if (!IsUserInfo(authority.substr(0, at))) return false;
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  std::string_view rest;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos || !IsIpv6(authority.substr(1, close - 1))) return false;
    rest = authority.substr(close + 1);
  } else {
    const size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) rest = authority.substr(colon);
    const bool numeric = !host.empty() && (IsAsciiDigit(host.back()) || host.back() == '.') &&
                         host.find_first_not_of("0123456789.") == std::string_view::npos;
    if (numeric ? !IsIpv4(host) : !IsRegisteredName(host)) return false;
  }
  if (rest.empty()) return true;
  if (rest.front() != ':') return false;
  const std::optional<uint32_t> port = Decimal(rest.substr(1), 65535);
  return port && *port > 0;
}

}  // namespace kv::extensions
