#include "portable/core/asset_bundle.h"

#include <fstream>
#include <string>
#include <system_error>

#include "portable/core/utf8.h"
#include "portable/core/utf8_path.h"

namespace kv {
namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) out += (c == '\0') ? std::string("\\0") : std::string(1, c);
  return out + "\"";
}

const char* RefusalReason(std::string_view path) {
  if (path.empty()) return "it is empty";
  if (path.find('\0') != std::string_view::npos) return "it contains a NUL character";
  if (!IsValidUtf8(path)) return "it is not valid UTF-8";
  if (path.find('\\') != std::string_view::npos) return "it contains a backslash";
  if (path.find(':') != std::string_view::npos) return "it contains ':' (a drive or a stream name)";
  if (path.front() == '/') return "it is absolute";
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    const std::string_view segment = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    if (segment.empty()) return "it has an empty segment";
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

  const std::filesystem::path file = folder_ / PathFromUtf8(bundle_path);
  const std::string name = "asset " + Quoted(bundle_path);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return MakeError(name + " is missing from the bundle at " + PathToUtf8(folder_));
  }
  if (error) return MakeError(name + " cannot be examined: " + error.message());
  if (status.type() != std::filesystem::file_type::regular) return MakeError(name + " is not a file");

  // libstdc++ on Windows opens a path through its UTF-16 form, so non-ASCII folders work.
  std::ifstream in(file, std::ios::binary);
  if (!in) return MakeError(name + " cannot be opened");
  // Sized once from the file: the bytes of a font stay in memory while the program runs,
  // and a vector grown by doubling would keep up to twice that.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return MakeError(name + " cannot be examined: " + error.message());
  std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::uintmax_t>(in.gcount()) != size || in.peek() != std::ifstream::traits_type::eof()) {
    return MakeError(name + " changed while it was read");
  }
  return bytes;
}

}  // namespace kv
