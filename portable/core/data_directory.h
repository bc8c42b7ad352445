#pragma once
// The program's data directory (the UI library, generated data and the asset bundle in
// its "bundle" folder). The host names it relative to the executable's folder.
#include <filesystem>

namespace kv {

inline constexpr const char* kBundleFolderName = "bundle";

class DataDirectory {
 public:
  // `directory` as given when absolute; otherwise taken relative to `base` (the folder of
  // the executable on Windows). The result is lexically normalised.
  static DataDirectory Resolve(const std::filesystem::path& directory, const std::filesystem::path& base);

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path bundle() const { return path_ / kBundleFolderName; }

 private:
  explicit DataDirectory(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace kv
