#pragma once
// Windows' own DLLs by name, from the system folder only, and the functions of Windows
// versions later than 7 SP1, looked up at run time. A DLL that is not one of the system's
// Known DLLs is otherwise looked for in the program's folder first, and the zip is unpacked
// into folders such as Downloads where anything may lie beside it; and a function imported
// at load time that the system lacks stops the whole program before any of our code runs.
// Header-only: the host, the engine and the components each load what they need through it.
#include <windows.h>

#include <string>

#include "win32/handle_owners.h"

namespace kv::win32 {

// Typed lookup of an export; null when the module is null or lacks it. The detour through
// void(*)() converts FARPROC to another function pointer type without warnings.
template <typename Function>
Function SystemFunction(HMODULE module, const char* name) {
  const FARPROC proc = module != nullptr ? GetProcAddress(module, name) : nullptr;
  return proc == nullptr ? nullptr : reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

// A function of a DLL that every process of ours has mapped (kernel32, user32):
// GetModuleHandle takes no reference, so nothing is to be freed.
template <typename Function>
Function LoadedSystemFunction(const wchar_t* module, const char* name) {
  return SystemFunction<Function>(GetModuleHandleW(module), name);
}

// Whether LoadLibraryExW takes the LOAD_LIBRARY_SEARCH_* flags: Windows 8 and later, and
// Windows 7 with update KB2533623, which brought AddDllDirectory with them (the documented
// way to tell). Without them LoadLibraryExW refuses the flags with ERROR_INVALID_PARAMETER.
inline bool DllSearchFlagsSupported() {
  static const bool supported = LoadedSystemFunction<void (*)()>(L"kernel32.dll", "AddDllDirectory") != nullptr;
  return supported;
}

// "<system folder>\<name>"; empty when the folder cannot be read.
inline std::wstring SystemFolderPath(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::wstring(folder, length).append(L"\\").append(name);
}

// `search_flags`: what DllSearchFlagsSupported answers. With them the system folder is the
// only place searched, for the DLL and for what it imports. Without them the DLL is named by
// its full path, and LOAD_WITH_ALTERED_SEARCH_PATH starts the search for its own imports in
// its folder, the system's. Empty when the system has no such DLL.
inline UniqueModule LoadSystemLibrary(const wchar_t* name, bool search_flags) {
  if (search_flags) return UniqueModule(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  const std::wstring path = SystemFolderPath(name);
  return UniqueModule(path.empty() ? nullptr : LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

inline UniqueModule LoadSystemLibrary(const wchar_t* name) { return LoadSystemLibrary(name, DllSearchFlagsSupported()); }

}  // namespace kv::win32
