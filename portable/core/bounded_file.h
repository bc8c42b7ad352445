#pragma once
// Reading a data file whole, with its size checked against a bound before anything is
// allocated or read: a damaged installation's file may be gigabytes (or sparse).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "portable/core/result.h"
#include "portable/core/utf8_path.h"

namespace kv {

inline constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;

// "12.5 MB": a size as people read it in an error message.
std::string DescribeSize(std::uint64_t bytes);

// Ok when the regular file `file` exists and holds at most `max_bytes`; else what is
// wrong, the message starting with `name`.
Status CheckFileSize(const Utf8Path& file, std::uint64_t max_bytes, std::string_view name);

// True when nothing is at `file` (a path through a file counts as nothing, too); false
// also when it cannot be examined.
bool FileMissing(const Utf8Path& file);

// The file's bytes after CheckFileSize. Fails also when the file changes size while it is
// read.
Result<std::vector<std::uint8_t>> ReadBoundedFile(const Utf8Path& file, std::uint64_t max_bytes,
                                                  std::string_view name);

}  // namespace kv
