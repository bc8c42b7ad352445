/*
 * Turns a bundle path into file bytes in two stages: the text of the path is judged first, and an
 * accepted path is then joined to the bundle folder and read. RefusalReason holds the rules, and
 * CheckBundlePath wraps its reason in an error, so Read and outside callers refuse the same paths.
 * Absence is tested apart from the bounded read so that the message can name the folder.
 */
#include "portable/core/asset_bundle.h"

#include <string>

#include "portable/core/bounded_file.h"
#include "portable/core/utf8.h"

namespace kv {
namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  // A refused path may hold a NUL, which would cut the message short wherever it is read as a C
  // string.
  for (char c : text) out += (c == '\0') ? std::string("\\0") : std::string(1, c);
  return out + "\"";
}

// Null means the path is accepted.
const char* RefusalReason(std::string_view path) {
  if (path.empty()) return "it is empty";
  if (path.find('\0') != std::string_view::npos) return "it contains a NUL character";
  if (!IsValidUtf8(path)) return "it is not valid UTF-8";
  if (path.find('\\') != std::string_view::npos) return "it contains a backslash";
  if (path.find(':') != std::string_view::npos) return "it contains ':' (a drive or a stream name)";
  if (!Utf8Path(path).StaysInside()) return "it is absolute or climbs out of the bundle folder";
  // Walks the segments between slashes: "a//b" stops at the empty one after "a", and "a/" at the
  // empty one after its last slash.
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    const std::string_view segment = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    if (segment.empty()) return "it has an empty segment";
    // Stricter than climbing out: no ".." at all, so one file has one bundle path.
    if (segment == "..") return "it has a \"..\" segment";
    if (segment == ".") return "it has a \".\" segment";
    if (end == std::string_view::npos) return nullptr;
    start = end + 1;
  }
}

}  // namespace

Status CheckBundlePath(std::string_view bundle_path) {
  if (const char* why = RefusalReason(bundle_path)) {
    return MakeError("asset " + Quoted(bundle_path) + " refused: " + why);
  }
  return Ok{};
}

Result<std::vector<std::uint8_t>> AssetBundle::Read(std::string_view bundle_path) const {
  if (Status checked = CheckBundlePath(bundle_path); !checked) return checked.error();

  const Utf8Path file = folder_ / bundle_path;
  const std::string name = "asset " + Quoted(bundle_path);
  if (FileMissing(file)) {
    return MakeError(name + " is missing from the bundle at " + folder_.text());
  }
  return ReadBoundedFile(file, kMaxBundleFileBytes, name);
}

}  // namespace kv
