#pragma once
// Error codes every component may answer with, besides its own (in its contract).
namespace kv::contract {

inline constexpr const char* kBadArguments = "bad-arguments";        // the arguments are not what the method takes
// The component could not complete the call: it ran out of memory or an operation failed;
// the message says which.
inline constexpr const char* kComponentFailed = "component-failed";

}  // namespace kv::contract
