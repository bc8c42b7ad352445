#pragma once
// The generic body of the UI program library's exported entry: the library passes its own
// program entry, so nothing here knows which program runs.
#include <cstddef>

#include "runtime/app_session.h"
#include "boundary/kv_app_api.h"

namespace kv::app {

// What KvAppStart does: checks the versions, starts a session and runs `main` in it.
// Never throws; on failure writes the reason into `error`.
int StartProgram(ProgramMain main, const KvAppHostApi* host, const KvAppStartInfo* info, KvAppInstance** instance,
                 char* error, std::size_t errorSize);

}  // namespace kv::app
