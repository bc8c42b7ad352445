/*
 * Examines and reads files through the wide Win32 calls, with paths converted by WidePath.
 * ExamineFile queries the path itself, whereas a ReadOnlyFile owns one handle that Facts and Read
 * use until the destructor closes it. Failed queries put their error code through SystemMessage to
 * fill FileFacts::error.
 */
#include "portable/core/file_access.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "portable/core/wide_path.h"

namespace kv {
namespace {

// Builds UTF-8 text from the system's message: "Access is denied.\r\n" for code 5 becomes "Access
// is denied (error 5)". Without a message, just the part in brackets remains.
std::string SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // The system allocated the buffer, so LocalFree must release it; after a failure it is null and
  // nothing is freed.
  const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(buffer, &LocalFree);
  while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r' || buffer[length - 1] == L'.')) {
    --length;
  }
  std::string text;
  // This first conversion only measures the UTF-8 length; the second fills the string.
  const int size = length ? WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), nullptr, 0, nullptr, nullptr) : 0;
  if (size > 0) {
    text.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), text.data(), size, nullptr, nullptr);
    text += " ";
  }
  return text + "(error " + std::to_string(code) + ")";
}

}  // namespace

FileFacts ExamineFile(const Utf8Path& file) {
  FileFacts facts;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(WidePath(file).c_str(), GetFileExInfoStandard, &data)) {
    const DWORD code = GetLastError();
    // A path through a file fails as a path not found.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
      facts.missing = true;
    } else {
      facts.error = SystemMessage(code);
    }
    return facts;
  }
  facts.regular = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
  // Widened before the shift, which would otherwise overflow 32 bits: high 1 and low 0 give
  // 4294967296.
  facts.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return facts;
}

ReadOnlyFile::ReadOnlyFile(const Utf8Path& file)
    : handle_(CreateFileW(WidePath(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

ReadOnlyFile::~ReadOnlyFile() {
  if (open()) CloseHandle(handle_);
}

// CreateFileW reports failure with this value, not with null.
bool ReadOnlyFile::open() const { return handle_ != INVALID_HANDLE_VALUE; }

FileFacts ReadOnlyFile::Facts() const {
  FileFacts facts;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle_, &info)) {
    facts.error = SystemMessage(GetLastError());
    return facts;
  }
  // The type test excludes pipes and consoles, which have handles but no file size.
  facts.regular = GetFileType(handle_) == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  facts.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  return facts;
}

std::size_t ReadOnlyFile::Read(void* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // ReadFile takes a 32-bit count, so one request is capped at 1 GiB; a 2.5 GiB read needs at
    // least three.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, DWORD{1} << 30));
    DWORD got = 0;
    // Success with zero bytes marks the end of the file.
    if (!ReadFile(handle_, static_cast<char*>(data) + done, chunk, &got, nullptr) || got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace kv
