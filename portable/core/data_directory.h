#pragma once
// The program's data directory (the UI library, generated data and the asset bundle in
// its "bundle" folder). The host names it relative to the executable's folder.
#include "portable/core/utf8_path.h"

namespace kv {

inline constexpr const char* kBundleFolderName = "bundle";

class DataDirectory {
 public:
  // `directory` as given when absolute; otherwise taken relative to `base` (the folder of
  // the executable on Windows). The result is lexically normalised.
  static DataDirectory Resolve(const Utf8Path& directory, const Utf8Path& base);

  const Utf8Path& path() const { return path_; }
  Utf8Path bundle() const { return path_ / kBundleFolderName; }

 private:
  explicit DataDirectory(Utf8Path path) : path_(std::move(path)) {}
  Utf8Path path_;
};

}  // namespace kv
