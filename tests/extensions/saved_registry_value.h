#pragma once
// Puts one registry value of the current user back as it was (absent, or its old type and
// bytes) when the object goes, and deletes the key too if it did not exist before: tests
// that change the Wine prefix leave no trace in it.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace kv::extensions::testing {

class SavedRegistryValue {
 public:
  SavedRegistryValue(std::wstring key, std::wstring name);
  ~SavedRegistryValue();
  SavedRegistryValue(const SavedRegistryValue&) = delete;
  SavedRegistryValue& operator=(const SavedRegistryValue&) = delete;

 private:
  struct Saved {
    DWORD type;
    std::vector<BYTE> bytes;
  };

  std::wstring key_;
  std::wstring name_;
  bool key_existed_ = false;
  std::optional<Saved> saved_;
};

}  // namespace kv::extensions::testing
