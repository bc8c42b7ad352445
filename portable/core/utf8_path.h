#pragma once
// UTF-8 text to and from filesystem paths. On Windows a path is UTF-16 inside; going
// through char8_t makes the library convert from UTF-8 rather than from the ANSI code page.
#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace kv
