#pragma once
// Owners for the Win32 handle kinds the host opens itself: each releases its handle with
// the one function that kind needs.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace kv::host {

struct ModuleRelease { void operator()(HMODULE module) const { FreeLibrary(module); } };
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleRelease>;

// For memory the system hands out with LocalAlloc (CommandLineToArgvW's array).
struct LocalRelease { void operator()(void* memory) const { LocalFree(memory); } };
using UniqueArgv = std::unique_ptr<LPWSTR, LocalRelease>;

// The screen's device context (GetDC(nullptr)); released against the same null window.
struct ScreenDcRelease { void operator()(HDC dc) const { ReleaseDC(nullptr, dc); } };
using UniqueScreenDc = std::unique_ptr<std::remove_pointer_t<HDC>, ScreenDcRelease>;

}  // namespace kv::host
