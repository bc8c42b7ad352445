#pragma once
// Typed lookup of a function a system DLL may or may not export (newer Windows versions).
#include <windows.h>

namespace kv::host {

// Null when the module does not export `name`. The detour through void(*)() is the
// portable way to convert FARPROC to another function pointer type without warnings.
template <typename Function>
Function ModuleFunction(HMODULE module, const char* name) {
  const FARPROC proc = GetProcAddress(module, name);
  return proc == nullptr ? nullptr : reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace kv::host
