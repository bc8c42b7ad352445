#include "portable/core/bounded_file.h"

#include <cstdio>

#include "portable/core/file_access.h"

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

Status CheckFileSize(const Utf8Path& file, std::uint64_t max_bytes, std::string_view name) {
  const FileFacts facts = ExamineFile(file);
  if (facts.missing) return MakeError(std::string(name) + " is missing");
  if (!facts.error.empty()) return MakeError(std::string(name) + " cannot be examined: " + facts.error);
  if (!facts.regular) return MakeError(std::string(name) + " is not a file");
  if (facts.size > max_bytes) {
    return MakeError(std::string(name) + " is too large (" + std::to_string(facts.size) + " bytes; at most " +
                     DescribeSize(max_bytes) + ")");
  }
  return Ok{};
}

bool FileMissing(const Utf8Path& file) { return ExamineFile(file).missing; }

Result<std::vector<std::uint8_t>> ReadBoundedFile(const Utf8Path& file, std::uint64_t max_bytes, std::string_view name) {
  if (Status checked = CheckFileSize(file, max_bytes, name); !checked) return checked.error();
  ReadOnlyFile in(file);
  if (!in.open()) return MakeError(std::string(name) + " cannot be opened");
  // The open file's own size: the path may have been given another file since the check.
  const FileFacts facts = in.Facts();
  if (!facts.error.empty() || !facts.regular || facts.size > max_bytes) {
    return MakeError(std::string(name) + " changed while it was read");
  }
  // Sized once from the file: font bytes stay in memory while the program runs, and a
  // vector grown by doubling would keep up to twice that.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(facts.size));
  std::uint8_t beyond = 0;
  if (in.Read(bytes.data(), bytes.size()) != bytes.size() || in.Read(&beyond, 1) != 0) {
    return MakeError(std::string(name) + " changed while it was read");
  }
  return bytes;
}

}  // namespace kv
