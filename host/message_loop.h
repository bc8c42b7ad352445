#pragma once
// The program's message loop, which tells the end of the program (WM_QUIT) from a failed
// GetMessage. Windows fails it only for a bad window handle or message pointer, but Wine
// also fails it once for a message too large to take (another process's 16 MB
// WM_COPYDATA): that message is lost and the loop goes on. Only when GetMessage keeps
// failing does the loop give up, saying why on standard error.
#include <windows.h>

namespace kv::host {

// Where the loop reads its messages: GetMessageW, or a stand-in in tests.
using MessageSource = BOOL(WINAPI*)(LPMSG message, HWND window, UINT first, UINT last);

// Dispatches this thread's messages until WM_QUIT (true) or until `failures_allowed`
// reads in a row failed (false).
bool RunMessageLoop(int failures_allowed = 100, MessageSource source = &GetMessageW);

}  // namespace kv::host
