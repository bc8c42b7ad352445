#pragma once
// Runs the test thread's message loop for a while, as the host's loop would.
#include <windows.h>

#include <functional>

namespace kv::test {

// Dispatches messages until `done` holds or `timeoutMs` passed; true when it held.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
void PumpFor(DWORD milliseconds);

}  // namespace kv::test
