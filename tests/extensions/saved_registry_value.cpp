/*
 * Takes a snapshot of one HKEY_CURRENT_USER value in the constructor and undoes later changes in
 * the destructor, so the object must be created before the test writes the value and must outlive
 * those writes.
 */
#include "tests/extensions/saved_registry_value.h"

namespace kv::extensions::testing {

SavedRegistryValue::SavedRegistryValue(std::wstring key, std::wstring name)
    : key_(std::move(key)), name_(std::move(name)) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return;
  key_existed_ = true;
  DWORD type = 0, size = 0;
  // The first query, without a buffer, yields only type and size; the second fetches the bytes. If
  // either fails, saved_ stays empty and the destructor deletes the value.
  if (RegQueryValueExW(handle, name_.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    Saved saved{type, std::vector<BYTE>(size)};
    if (RegQueryValueExW(handle, name_.c_str(), nullptr, &type, saved.bytes.data(), &size) == ERROR_SUCCESS) {
      saved.bytes.resize(size);
      saved_ = std::move(saved);
    }
  }
  RegCloseKey(handle);
}

SavedRegistryValue::~SavedRegistryValue() {
  if (saved_) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str(), saved_->type, saved_->bytes.data(),
                    static_cast<DWORD>(saved_->bytes.size()));
  } else {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str());
    // Only an empty key is removed: RegDeleteKeyW refuses one with subkeys.
    if (!key_existed_) RegDeleteKeyW(HKEY_CURRENT_USER, key_.c_str());
  }
}

}  // namespace kv::extensions::testing
