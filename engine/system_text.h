#pragma once
// Text between the system (UTF-16) and the engine (UTF-8), and the system's error messages.
#include <windows.h>

#include <string>
#include <string_view>

namespace kv::win32 {

std::string Utf8FromWide(std::wstring_view wide);

// The system's description of an error code in English (the language of the engine's own
// sentences, which carry it), without its trailing line break, and the code; only the code
// where the system has no English text. Some descriptions name their subject with an
// insert ("%1 is not a valid Win32 application"): `subject` (UTF-8) fills the first, "?"
// any other, so that no insert reaches the user unfilled.
std::string SystemErrorText(DWORD code, std::string_view subject = {});

// `text` with its inserts (%1 to %99, with or without a !format! part) replaced as
// SystemErrorText describes; "%%" and the other escapes are left as they are.
std::wstring FillInserts(std::wstring_view text, std::wstring_view subject);

}  // namespace kv::win32
