#pragma once
// Start-up marks, timed from the process's creation, for finding where the time before the
// window shows goes. Appended to the file that the environment variable
// KESTROV_STARTUP_TRACE names (read once); without it a mark costs a test of one flag.
#include <windows.h>

namespace kv::host {

// One line: milliseconds since the process was created, then `what`.
void StartupMark(const char* what);

// The mark for the window's showing, with what start-up left behind: this thread's
// windows (top-level and their children) and the modules loaded in the process.
void StartupMarkShown();

// The clock the marks are read from: `precise` (GetSystemTimePreciseAsFileTime, Windows 8
// and later, looked up), else GetSystemTimeAsFileTime, which on Windows 7 moves in steps of
// the timer tick (about 15.6 ms): coarser marks, nothing else lost.
using SystemTimeReader = void(WINAPI*)(LPFILETIME now);
SystemTimeReader TraceTimeReader(SystemTimeReader precise);

}  // namespace kv::host
