#pragma once
// The engine DLL's standard error, and re-binding its streams to the process's handles.
#include <string_view>

namespace kv::win32 {

// One line to standard error, flushed at once.
void WriteErrorLine(std::string_view text);
// Points this module's stdout and stderr at the process's current standard handles.
void ResyncOutputStreams();

}  // namespace kv::win32
