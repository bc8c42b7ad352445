#pragma once
// COM on the calling thread for the owner's lifetime. CoUninitialize must pair with a
// successful CoInitializeEx only (S_FALSE included: already initialised the same way), so
// a failed start (RPC_E_CHANGED_MODE) is remembered and not undone.
#include <windows.h>
#include <objbase.h>

namespace kv::win32 {

class ComApartment {
 public:
  explicit ComApartment(DWORD model) : initialised_(SUCCEEDED(CoInitializeEx(nullptr, model))) {}
  ~ComApartment() {
    if (initialised_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  bool initialised() const { return initialised_; }

 private:
  bool initialised_;
};

}  // namespace kv::win32
