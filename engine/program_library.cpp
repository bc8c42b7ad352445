#include "engine/program_library.h"

#include "portable/core/bounded_file.h"
#include "portable/core/wide_path.h"
#include "engine/system_text.h"

namespace kv::win32 {

Result<ProgramLibrary> ProgramLibrary::Load(const Utf8Path& dataDirectory) {
  const Utf8Path file = dataDirectory / kProgramLibraryName;
  if (Status checked = CheckFileSize(file, kMaxProgramLibraryBytes, "the UI program " + file.text()); !checked) {
    return checked.error();
  }
  // A full path, so the search order plays no part. The loader does not care about the
  // ".so" name: any name loads as a DLL when given with its extension (a name without a
  // dot would get ".dll" appended). The library imports only system DLLs (its C and C++
  // runtimes are linked in), so no altered search path is needed.
  UniqueModule module(LoadLibraryExW(WidePath(file).c_str(), nullptr, 0));
  if (!module) {
    return MakeError("cannot load the UI program " + file.text() + ": " + SystemErrorText(GetLastError(), file.text()));
  }
  const auto start = reinterpret_cast<KvAppStartFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(module.get(), KV_APP_START_SYMBOL)));
  if (start == nullptr) {
    return MakeError("the UI program " + file.text() + " has no entry " + KV_APP_START_SYMBOL);
  }
  return ProgramLibrary(std::move(module), start);
}

}  // namespace kv::win32
