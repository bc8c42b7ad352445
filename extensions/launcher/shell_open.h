#pragma once
// Hands a web address to the shell's open verb: the user's default browser opens it.
#include <string_view>

namespace kv::extensions {

// False without calling the shell when `address` is not a launchable web address (see
// web_address.h); otherwise true exactly when ShellExecuteW reports success (> 32).
// Expects COM initialised on the calling thread (the host's UI thread is STA), as the
// shell may hand the verb to an extension that needs it.
bool OpenWebAddress(std::string_view address);

}  // namespace kv::extensions
