#pragma once
// Windows only: a path's UTF-16 form, as the wide Win32 API takes it.
#include <string>

#include "portable/core/utf8_path.h"

namespace kv {

// Ill-formed UTF-8 becomes U+FFFD, which names no file the program made.
std::wstring WidePath(const Utf8Path& path);

}  // namespace kv
