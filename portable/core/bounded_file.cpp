#include "portable/core/bounded_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace kv {
namespace {

// What a path names, from the C runtime's stat: std::filesystem's operations would link
// the C++ runtime's file streams and locales into every module that reads a file.
struct FileFacts {
  bool missing = false;
  bool regular = false;
  std::uint64_t size = 0;
  int error = 0;  // errno when it could not be examined (and is not missing)
};

FileFacts Examine(const std::filesystem::path& file) {
  FileFacts facts;
#ifdef _WIN32
  struct _stat64 status;
  const int failed = _wstat64(file.c_str(), &status);
#else
  struct stat status;
  const int failed = ::stat(file.c_str(), &status);
#endif
  if (failed != 0) {
    // As std::filesystem counts it: a path through a file names nothing, too.
    if (errno == ENOENT || errno == ENOTDIR) {
      facts.missing = true;
    } else {
      facts.error = errno;
    }
    return facts;
  }
  facts.regular = (status.st_mode & S_IFMT) == S_IFREG;
  facts.size = static_cast<std::uint64_t>(status.st_size);
  return facts;
}

}  // namespace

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
  const FileFacts facts = Examine(file);
  if (facts.missing) return MakeError(std::string(name) + " is missing");
  if (facts.error != 0) {
    return MakeError(std::string(name) + " cannot be examined: " + std::generic_category().message(facts.error));
  }
  if (!facts.regular) return MakeError(std::string(name) + " is not a file");
  if (facts.size > max_bytes) {
    return MakeError(std::string(name) + " is too large (" + std::to_string(facts.size) + " bytes; at most " +
                     DescribeSize(max_bytes) + ")");
  }
  return Ok{};
}

bool FileMissing(const std::filesystem::path& file) { return Examine(file).missing; }

Result<std::vector<std::uint8_t>> ReadBoundedFile(const std::filesystem::path& file, std::uint64_t max_bytes,
                                                  std::string_view name) {
  if (Status checked = CheckFileSize(file, max_bytes, name); !checked) return checked.error();
  // C streams rather than a file stream: a module that reads files then links no stream or
  // locale code from the C++ runtime. On Windows the path is opened through its UTF-16
  // form, so non-ASCII folders work.
#ifdef _WIN32
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(_wfopen(file.c_str(), L"rb"), &std::fclose);
#else
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
#endif
  if (!in) return MakeError(std::string(name) + " cannot be opened");
  const FileFacts facts = Examine(file);
  const std::uint64_t size = facts.size;
  if (!facts.regular || size > max_bytes) return MakeError(std::string(name) + " changed while it was read");
  // Sized once from the file: font bytes stay in memory while the program runs, and a
  // vector grown by doubling would keep up to twice that.
  std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
  const size_t read = std::fread(bytes.data(), 1, bytes.size(), in.get());
  if (read != size || std::fgetc(in.get()) != EOF) {
    return MakeError(std::string(name) + " changed while it was read");
  }
  return bytes;
}

}  // namespace kv
