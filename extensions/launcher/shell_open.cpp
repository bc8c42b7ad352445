#include "extensions/launcher/shell_open.h"

#include <windows.h>
// shellapi.h needs the types windows.h declares.
#include <shellapi.h>

#include "extensions/launcher/web_address.h"
#include "extensions/support/wide_text.h"

namespace kv::extensions {

bool OpenWebAddress(std::string_view address) {
  if (!IsLaunchableWebAddress(address)) return false;
  const std::optional<std::wstring> wide = WideFromUtf8(address);
  if (!wide) return false;
  // The result is an HINSTANCE only for old programs' sake; values above 32 mean success.
  // Wine opens http(s) through winebrowser, which starts the first program of
  // HKCU\Software\Wine\WineBrowser "Browsers" that it finds and returns without waiting.
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", wide->c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace kv::extensions
