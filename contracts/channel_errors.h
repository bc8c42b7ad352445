#pragma once
// Error codes every component may answer with, besides its own (in its contract).
namespace kv::contract {

inline constexpr const char* kBadArguments = "bad-arguments";        // the arguments are not what the method takes
inline constexpr const char* kComponentFailed = "component-failed";  // the component ran out of resources

}  // namespace kv::contract
