#pragma once
// The UI program's library (data/app.so): loaded by full path, its one entry looked up.
#include <cstdint>

#include "boundary/kv_app_api.h"
#include "portable/core/result.h"
#include "portable/core/utf8_path.h"
#include "win32/handle_owners.h"

namespace kv::win32 {

inline constexpr const char* kProgramLibraryName = "app.so";
// The library is a few megabytes; a file beyond this is damage, refused before the
// loader maps it.
inline constexpr std::uint64_t kMaxProgramLibraryBytes = std::uint64_t{64} << 20;

class ProgramLibrary {
 public:
  // Fails with a message naming the file and the reason: missing, too large
  // (kMaxProgramLibraryBytes), or the system's.
  static Result<ProgramLibrary> Load(const Utf8Path& dataDirectory);

  KvAppStartFunction start() const { return start_; }

 private:
  ProgramLibrary(UniqueModule module, KvAppStartFunction start) : module_(std::move(module)), start_(start) {}

  UniqueModule module_;
  KvAppStartFunction start_;
};

}  // namespace kv::win32
