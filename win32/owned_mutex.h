#pragma once
// A named mutex created initially owned. Only the process that created it owns it (for an
// existing name the ownership request is ignored); the owner releases it before closing.
#include <windows.h>

#include "win32/handle_owners.h"

namespace kv::win32 {

class OwnedMutex {
 public:
  explicit OwnedMutex(const wchar_t* name) : handle_(CreateMutexW(nullptr, TRUE, name)) {
    // GetLastError right after the call: ERROR_ALREADY_EXISTS comes with a valid handle.
    existed_ = handle_ && GetLastError() == ERROR_ALREADY_EXISTS;
  }
  ~OwnedMutex() {
    if (handle_ && !existed_) ReleaseMutex(handle_.get());
  }
  OwnedMutex(const OwnedMutex&) = delete;
  OwnedMutex& operator=(const OwnedMutex&) = delete;

  // Another process had created it first.
  bool existed() const { return existed_; }
  // Creating (or opening) it failed altogether.
  bool failed() const { return !handle_; }

 private:
  UniqueKernelHandle handle_;
  bool existed_ = false;
};

}  // namespace kv::win32
