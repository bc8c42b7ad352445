#pragma once
// Text between the system (UTF-16) and the engine (UTF-8), and the system's error messages.
#include <windows.h>

#include <string>
#include <string_view>

namespace kv::win32 {

std::string Utf8FromWide(std::wstring_view wide);
// The system's description of an error code, without its trailing line break, and the code.
std::string SystemErrorText(DWORD code);

}  // namespace kv::win32
