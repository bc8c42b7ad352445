#include "portable/core/data_directory.h"

namespace kv {

DataDirectory DataDirectory::Resolve(const Utf8Path& directory, const Utf8Path& base) {
  // Joining keeps an absolute `directory` as it is; on Windows a rooted one without a drive
  // ("\data") keeps base's drive, as the shell would.
  return DataDirectory((base / directory.text()).LexicallyNormal());
}

}  // namespace kv
