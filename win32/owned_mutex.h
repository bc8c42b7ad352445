#pragma once
// A named mutex created initially owned. Only the process that created it owns it (for an
// existing name the ownership request is ignored), or one that later waited for it; the
// owner releases it before closing.
#include <windows.h>

#include "win32/handle_owners.h"

namespace kv::win32 {

class OwnedMutex {
 public:
  explicit OwnedMutex(const wchar_t* name) : handle_(CreateMutexW(nullptr, TRUE, name)) {
    // GetLastError right after the call: ERROR_ALREADY_EXISTS comes with a valid handle.
    existed_ = handle_ && GetLastError() == ERROR_ALREADY_EXISTS;
    owned_ = handle_ && !existed_;
  }
  ~OwnedMutex() {
    if (owned_) ReleaseMutex(handle_.get());
  }
  OwnedMutex(const OwnedMutex&) = delete;
  OwnedMutex& operator=(const OwnedMutex&) = delete;

  // Another process had created it first.
  bool existed() const { return existed_; }
  // Creating (or opening) it failed altogether.
  bool failed() const { return !handle_; }
  HANDLE get() const { return handle_.get(); }
  // A wait on the handle succeeded (the other process let it go): ours to release now.
  void TookOwnership() { owned_ = handle_ != nullptr; }

 private:
  UniqueKernelHandle handle_;
  bool existed_ = false;
  bool owned_ = false;
};

}  // namespace kv::win32
