#pragma once
// Where the process looks for DLLs loaded by name: in the system folder only where Windows
// can be told so, and never in the current folder. The program's folder is where the zip
// was unpacked, perhaps among downloads. The load-time imports are resolved before this
// runs: they are our own DLLs and Known DLLs, which the system always takes from its own
// folder.
#include <windows.h>

namespace kv::host {

// kernel32's SetDefaultDllDirectories: Windows 8 and later, Windows 7 only with update
// KB2533623.
using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD flags);

enum class DllSearch {
  kSystemFolderOnly,       // SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)
  kWithoutCurrentFolder,   // SetDllDirectoryW(L"")
};

// With `set_default_directories`, the system folder becomes the only place searched. Without
// it (or if it fails), SetDllDirectoryW(L"") takes the current folder out of the search; the
// program's folder stays in it, so every system DLL the program loads is named by its full
// path there (win32/system_library.h), and the UI program by its own. Says which it did.
DllSearch RestrictDllSearch(SetDefaultDllDirectoriesFunction set_default_directories);

// The same with the function looked up in kernel32.
DllSearch RestrictDllSearch();

}  // namespace kv::host
