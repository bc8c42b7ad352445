#include "host/dll_search.h"

#include "win32/system_library.h"

namespace kv::host {

DllSearch RestrictDllSearch(SetDefaultDllDirectoriesFunction set_default_directories) {
  if (set_default_directories != nullptr && set_default_directories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return DllSearch::kSystemFolderOnly;
  }
  // Wine (8.0) keeps searching the current folder after this; Windows does not.
  SetDllDirectoryW(L"");
  return DllSearch::kWithoutCurrentFolder;
}

DllSearch RestrictDllSearch() {
  return RestrictDllSearch(
      win32::LoadedSystemFunction<SetDefaultDllDirectoriesFunction>(L"kernel32.dll", "SetDefaultDllDirectories"));
}

}  // namespace kv::host
