/*
 * Reads one value under HKEY_CURRENT_USER on construction and writes its type and bytes back on
 * destruction. The setters and Remove change the registry directly and never touch the saved copy,
 * so a test may call them in any order.
 */
#include "tests/host/registry_value_guard.h"

#include <utility>

namespace kv::host::test {

RegistryValueGuard::RegistryValueGuard(std::wstring key, std::wstring name)
    : key_(std::move(key)), name_(std::move(name)) {
  HKEY handle = nullptr;
  // Noted before any setter runs, because RegSetKeyValueW creates a missing key.
  key_existed_ = RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &handle) == ERROR_SUCCESS;
  if (key_existed_) RegCloseKey(handle);
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str(), RRF_RT_ANY, &type_, nullptr, &size) !=
      ERROR_SUCCESS) {
    return;
  }
  data_.resize(size);
  existed_ = RegGetValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type_,
                          data_.data(), &size) == ERROR_SUCCESS;
  // The read updates size to the bytes it stored, which may be fewer than the first call reported.
  data_.resize(size);
}

RegistryValueGuard::~RegistryValueGuard() {
  if (existed_) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str(), type_, data_.data(),
                    static_cast<DWORD>(data_.size()));
  } else {
    Remove();
    // Only an empty key is removed: RegDeleteKeyW refuses one with subkeys.
    if (!key_existed_) RegDeleteKeyW(HKEY_CURRENT_USER, key_.c_str());
  }
}

bool RegistryValueGuard::SetDword(DWORD value) const {
  return RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str(), REG_DWORD, &value, sizeof(value)) ==
         ERROR_SUCCESS;
}

bool RegistryValueGuard::SetString(const std::wstring& value) const {
  // The size is in bytes with the terminating null: three characters give (3 + 1) * 2 = 8.
  return RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str(), REG_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool RegistryValueGuard::Remove() const {
  const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str());
  // A value already missing counts as removed.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace kv::host::test
