#pragma once
// The link this process was started with.
#include <optional>
#include <span>
#include <string>

namespace kv::extensions {

// The first of `arguments` (the program name excluded) that is an absolute URI, as UTF-8;
// arguments that are not (options, file paths) are passed over.
std::optional<std::string> FindLaunchLink(std::span<const std::wstring> arguments);

// The same for this process's own command line.
std::optional<std::string> CurrentLaunchLink();

}  // namespace kv::extensions
