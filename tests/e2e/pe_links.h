#pragma once
// What a Windows program file (PE32+) links against at load time, read from the file: the
// DLLs it imports with the functions it takes from each, and the names it exports itself.
#include <optional>
#include <string>
#include <vector>

namespace kv::e2e {

struct PeImport {
  std::string library;                 // as written in the file
  std::vector<std::string> functions;  // by name; an import by ordinal reads "#<ordinal>"
};

struct PeLinks {
  std::vector<PeImport> imports;
  std::vector<std::string> exports;  // exported names
};

// Nothing when the file is not a well-formed 64-bit PE file.
std::optional<PeLinks> ReadPeLinks(const std::wstring& path);

}  // namespace kv::e2e
