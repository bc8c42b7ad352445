#pragma once
// The few file operations the program's data needs, straight on the system's own calls
// (the wide Win32 API on Windows, POSIX elsewhere): the C++ library's file system and
// stream code would link its locales into every module that reads a file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "portable/core/utf8_path.h"

namespace kv {

// What a path names.
struct FileFacts {
  bool missing = false;  // nothing there; a path through a file names nothing, too
  bool regular = false;  // a file rather than a folder or a device
  std::uint64_t size = 0;
  std::string error;     // why it could not be examined (and is not missing); empty if it could
};

FileFacts ExamineFile(const Utf8Path& file);

// A file opened for reading, closed when this goes.
class ReadOnlyFile {
 public:
  // Not open() when it cannot be opened.
  explicit ReadOnlyFile(const Utf8Path& file);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool open() const;
  // The open file's own facts: unlike ExamineFile's, they cannot be of another file put
  // at the same path in the meantime.
  FileFacts Facts() const;
  // Reads up to `size` bytes; fewer only at the end of the file or on a failure.
  std::size_t Read(void* data, std::size_t size);

 private:
#ifdef _WIN32
  void* handle_;
#else
  int descriptor_;
#endif
};

}  // namespace kv
