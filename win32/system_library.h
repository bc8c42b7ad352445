#pragma once
// Windows' own DLLs by name, from the system folder only. A DLL that is not one of the
// system's Known DLLs is otherwise looked for in the program's folder first, and the zip is
// unpacked into folders such as Downloads where anything may lie beside it. Header-only:
// the host, the engine and the components each load what they need through it.
#include <windows.h>

#include "win32/handle_owners.h"

namespace kv::win32 {

// Empty when the system has no such DLL.
inline UniqueModule LoadSystemLibrary(const wchar_t* name) {
  return UniqueModule(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

// Typed lookup of an export; null when the module is null or lacks it. The detour through
// void(*)() converts FARPROC to another function pointer type without warnings.
template <typename Function>
Function SystemFunction(HMODULE module, const char* name) {
  const FARPROC proc = module != nullptr ? GetProcAddress(module, name) : nullptr;
  return proc == nullptr ? nullptr : reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace kv::win32
