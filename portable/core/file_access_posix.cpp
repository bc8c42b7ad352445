/*
 * Examines and reads files through POSIX calls. ExamineFile looks the path up afresh on each call,
 * whereas a ReadOnlyFile holds one descriptor from constructor to destructor, and its Facts and
 * Read stay with that file whatever happens to the path.
 */
#include "portable/core/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kv {
namespace {

FileFacts FactsFrom(const struct stat& status) {
  FileFacts facts;
  facts.regular = S_ISREG(status.st_mode);
  facts.size = static_cast<std::uint64_t>(status.st_size);
  return facts;
}

}  // namespace

FileFacts ExamineFile(const Utf8Path& file) {
  struct stat status;
  // stat follows symbolic links, so a link to a file counts as regular and a dangling one as
  // missing.
  if (::stat(file.text().c_str(), &status) != 0) {
    FileFacts facts;
    if (errno == ENOENT || errno == ENOTDIR) {
      facts.missing = true;
    } else {
      facts.error = std::strerror(errno);
    }
    return facts;
  }
  return FactsFrom(status);
}

ReadOnlyFile::ReadOnlyFile(const Utf8Path& file) : descriptor_(::open(file.text().c_str(), O_RDONLY | O_CLOEXEC)) {}

ReadOnlyFile::~ReadOnlyFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool ReadOnlyFile::open() const { return descriptor_ >= 0; }

FileFacts ReadOnlyFile::Facts() const {
  struct stat status;
  if (::fstat(descriptor_, &status) != 0) {
    FileFacts facts;
    facts.error = std::strerror(errno);
    return facts;
  }
  return FactsFrom(status);
}

std::size_t ReadOnlyFile::Read(void* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // read may return less than asked before the end, so the loop continues from done; a signal's
    // interruption is retried, while zero or another error ends it.
    const ssize_t got = ::read(descriptor_, static_cast<char*>(data) + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace kv
