#pragma once
// URL launching: "launch" {url: string, mode: "externalApplication" (the default)} → true
// when the address went to the system's handler, false when it was refused (not an
// absolute http or https address, or the shell failed).
namespace kv::contract::launcher {

inline constexpr const char* kChannel = "kestrov/launcher";
inline constexpr const char* kLaunch = "launch";
inline constexpr const char* kUrl = "url";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kModeExternalApplication = "externalApplication";
// A mode other than kModeExternalApplication.
inline constexpr const char* kErrorUnsupportedMode = "unsupported-mode";

}  // namespace kv::contract::launcher
