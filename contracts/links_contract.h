#pragma once
// App links: "latestLink" → the newest link a second launch forwarded, or null.
namespace kv::contract::links {

inline constexpr const char* kChannel = "kestrov/links";
inline constexpr const char* kLatestLink = "latestLink";

}  // namespace kv::contract::links
