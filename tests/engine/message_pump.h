#pragma once
// Runs the test thread's message loop for a while, as the host's loop would.
#include <windows.h>

#include <functional>

namespace kv::test {

// Dispatches messages until `done` holds or `timeoutMs` passed; true when it held.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
void PumpFor(DWORD milliseconds);

// Sends `message` to `window` from a thread of its own while this thread pumps, the way
// another process's message arrives (InSendMessageEx tells the window procedure so).
// The sender's answer, or 0 when it timed out.
LRESULT SendFromAnotherThread(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv::test
