#pragma once
// Saves one HKCU registry value and puts it back (or removes it, if it was missing, and its
// key too if the guard's test made it) when the guard goes, so that tests may change the
// prefix's settings and leave no trace in it.
#include <windows.h>

#include <string>
#include <vector>

namespace kv::host::test {

class RegistryValueGuard {
 public:
  RegistryValueGuard(std::wstring key, std::wstring name);
  ~RegistryValueGuard();
  RegistryValueGuard(const RegistryValueGuard&) = delete;
  RegistryValueGuard& operator=(const RegistryValueGuard&) = delete;

  bool SetDword(DWORD value) const;
  bool SetString(const std::wstring& value) const;
  bool Remove() const;

 private:
  std::wstring key_;
  std::wstring name_;
  bool key_existed_ = false;
  bool existed_ = false;
  DWORD type_ = REG_NONE;
  std::vector<BYTE> data_;
};

}  // namespace kv::host::test
