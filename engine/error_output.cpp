#include "engine/error_output.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace kv::win32 {

void WriteErrorLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

namespace {

// Makes `stream` (file descriptor `fd` of this module's C runtime) write to `handle`.
// A program built for the GUI subsystem starts without standard handles, so its streams
// have no descriptor until the host attaches a console or redirects. With a runtime per
// module (MSVC's static one) the host's own re-binding does not reach ours; with a shared
// runtime DLL (MinGW's) it does, and this finds the stream already bound and leaves it.
void Rebind(FILE* stream, DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  std::fflush(stream);
  int fd = _fileno(stream);
  if (fd >= 0 && reinterpret_cast<HANDLE>(_get_osfhandle(fd)) == handle) return;
  if (fd < 0) {
    // A stream that was never opened has no descriptor to replace: open it on NUL first.
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "NUL", "w", stream) != 0) return;
    fd = _fileno(stream);
    if (fd < 0) return;
  }
  // The descriptor from _open_osfhandle owns its handle, so it gets a duplicate: closing
  // it must not close the process's standard handle.
  HANDLE duplicate = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &duplicate, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return;
  }
  const int temporary = _open_osfhandle(reinterpret_cast<intptr_t>(duplicate), _O_TEXT);
  if (temporary < 0) {
    CloseHandle(duplicate);
    return;
  }
  _dup2(temporary, fd);
  _close(temporary);
  setvbuf(stream, nullptr, _IONBF, 0);
}

}  // namespace

void ResyncOutputStreams() {
  Rebind(stdout, STD_OUTPUT_HANDLE);
  Rebind(stderr, STD_ERROR_HANDLE);
}

}  // namespace kv::win32
