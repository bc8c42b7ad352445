#pragma once
// Start-up marks, timed from the process's creation, for finding where the time before the
// window shows goes. Appended to the file that the environment variable
// KESTROV_STARTUP_TRACE names (read once); without it a mark costs a test of one flag.
namespace kv::host {

// One line: milliseconds since the process was created, then `what`.
void StartupMark(const char* what);

// The mark for the window's showing, with what start-up left behind: this thread's
// windows (top-level and their children) and the modules loaded in the process.
void StartupMarkShown();

}  // namespace kv::host
