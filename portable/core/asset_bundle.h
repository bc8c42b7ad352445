#pragma once
// Read-only access to the asset bundle: files named by bundle paths such as
// "assets/images/kestrov-icon.png" — '/'-separated UTF-8 names relative to the bundle
// folder. A bundle path never leaves that folder: absolute paths, drive letters or any
// ':' (which on Windows also names alternate streams), backslashes, "." or ".." segments,
// empty segments and NUL are refused before the file system is touched.
#include <cstdint>
#include <string_view>
#include <vector>

#include "portable/core/result.h"
#include "portable/core/utf8_path.h"

namespace kv {

// The largest file the bundle may hold: the biggest today is a font of under 400 KB; a
// file beyond this is damage, refused before it is read.
inline constexpr std::uint64_t kMaxBundleFileBytes = std::uint64_t{16} << 20;

// Ok, or why the bundle path is refused.
Status CheckBundlePath(std::string_view bundle_path);

class AssetBundle {
 public:
  explicit AssetBundle(Utf8Path folder) : folder_(std::move(folder)) {}

  const Utf8Path& folder() const { return folder_; }

  // The file's full contents. Errors say whether the path was refused, the file is
  // missing or too large (kMaxBundleFileBytes), or reading it failed.
  Result<std::vector<std::uint8_t>> Read(std::string_view bundle_path) const;

 private:
  Utf8Path folder_;
};

}  // namespace kv
