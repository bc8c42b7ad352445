#pragma once
// What the host hands the engine: where its data lives and the UI program's arguments.
#include <string>
#include <vector>

namespace kv::host {

struct EngineProject {
  // Relative paths are resolved by the engine against the executable's folder.
  std::wstring data_directory;
  // UTF-8, in command-line order, without the program name.
  std::vector<std::string> arguments;
};

}  // namespace kv::host
