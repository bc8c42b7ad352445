#include "portable/core/bounded_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace kv {

std::string DescribeSize(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  char text[32];
  if (bytes < kMebibyte) {
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / static_cast<double>(kMebibyte));
  }
  return text;
}

Status CheckFileSize(const std::filesystem::path& file, std::uint64_t max_bytes, std::string_view name) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return MakeError(std::string(name) + " is missing");
  if (error) return MakeError(std::string(name) + " cannot be examined: " + error.message());
  if (status.type() != std::filesystem::file_type::regular) return MakeError(std::string(name) + " is not a file");
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return MakeError(std::string(name) + " cannot be examined: " + error.message());
  if (size > max_bytes) {
    return MakeError(std::string(name) + " is too large (" + std::to_string(size) + " bytes; at most " +
                     DescribeSize(max_bytes) + ")");
  }
  return Ok{};
}

Result<std::vector<std::uint8_t>> ReadBoundedFile(const std::filesystem::path& file, std::uint64_t max_bytes,
                                                  std::string_view name) {
  if (Status checked = CheckFileSize(file, max_bytes, name); !checked) return checked.error();
  // libstdc++ on Windows opens a path through its UTF-16 form, so non-ASCII folders work.
  std::ifstream in(file, std::ios::binary);
  if (!in) return MakeError(std::string(name) + " cannot be opened");
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > max_bytes) return MakeError(std::string(name) + " changed while it was read");
  // Sized once from the file: font bytes stay in memory while the program runs, and a
  // vector grown by doubling would keep up to twice that.
  std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::uintmax_t>(in.gcount()) != size || in.peek() != std::ifstream::traits_type::eof()) {
    return MakeError(std::string(name) + " changed while it was read");
  }
  return bytes;
}

}  // namespace kv
