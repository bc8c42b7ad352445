#pragma once
// The product website: its origin is fixed when the program is built (the KV_SITE_BASE_URL
// CMake option), and every page the program links to is a path appended to it.
#include <string>
#include <string_view>

namespace kestrov {

// An https origin, scheme and host only, without a trailing slash.
inline constexpr std::string_view SiteBaseUrl = KV_SITE_BASE_URL;

// The host name shown to the user when the browser could not be opened.
constexpr std::string_view SiteHost() { return SiteBaseUrl.substr(SiteBaseUrl.find("://") + 3); }

namespace site_paths {
inline constexpr std::string_view kHome = "/";
inline constexpr std::string_view kSignIn = "/#hero-auth";
inline constexpr std::string_view kPromoCode = "/account.html?intent=promo";
inline constexpr std::string_view kPrivacy = "/legal.html?doc=privacy";
}  // namespace site_paths

// The origin followed directly by the path; empty when the result is not a usable
// address (a path must start with '/' and hold no spaces or control characters).
std::string SiteAddress(std::string_view path);

}  // namespace kestrov
