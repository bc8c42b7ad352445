#pragma once
// The native extension components the UI program reaches through the engine's channels.
#include "boundary/kv_engine_api.h"

namespace kv::host {

// Registers every component with `engine`, each under its own registrar name, in a fixed
// order: links, accent colour, displays, sharing, SQLite runtime, tray, launcher, VC
// runtime, windowing. The executable imports each component DLL at load time, so a missing
// one stops the program before it starts. A component that refuses to register leaves its
// channel without a handler, and calls to it fail with the engine's error.
void RegisterNativeExtensions(KvEngine* engine);

}  // namespace kv::host
