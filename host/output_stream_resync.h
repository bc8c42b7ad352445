#pragma once
// The engine keeps output streams of its own; after the host rebinds the process's standard
// streams (OpenDebugConsole) it asks the engine to follow them. The engine library hands in
// its resync function when the host starts it; until then there is nothing to resync.
namespace kv::host {

using OutputStreamResync = void (*)();

// Null clears it.
void SetOutputStreamResync(OutputStreamResync resync);

// Calls the function set above, if any.
void ResyncEngineOutputStreams();

}  // namespace kv::host
