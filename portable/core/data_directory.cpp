#include "portable/core/data_directory.h"

namespace kv {

DataDirectory DataDirectory::Resolve(const std::filesystem::path& directory, const std::filesystem::path& base) {
  if (directory.is_absolute()) return DataDirectory(directory.lexically_normal());
  // Windows: a rooted path without a drive ("\data") keeps base's drive, as the shell would.
  return DataDirectory((base / directory).lexically_normal());
}

}  // namespace kv
