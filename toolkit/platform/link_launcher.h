#pragma once
// Opening addresses outside the program, through the URL-launching component's channel.
#include <string>

#include "portable/core/channels.h"
#include "portable/core/task.h"

namespace kv::ui {

enum class LaunchMode {
  ExternalApplication,  // the operating system's handler: the user's default browser
};

// True when the address was handed to the system, false when it was not; a PlatformError
// when the component is missing or fails.
Task<bool> LaunchAddress(Channels& channels, std::string address, LaunchMode mode = LaunchMode::ExternalApplication);

}  // namespace kv::ui
