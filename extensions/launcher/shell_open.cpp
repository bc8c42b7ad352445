#include "extensions/launcher/shell_open.h"

#include <windows.h>

#include "win32/system_library.h"

#include "extensions/launcher/web_address.h"
#include "extensions/support/wide_text.h"

namespace kv::extensions {

// shell32 is loaded from the system folder when needed, never imported: it is a Known DLL
// on Windows, but Wine has no Known DLLs and resolves a load-time shell32's own imports
// (shcore) from the program's folder, before the program can restrict the search.
bool OpenWebAddress(std::string_view address) {
  if (!IsLaunchableWebAddress(address)) return false;
  const std::optional<std::wstring> wide = WideFromUtf8(address);
  if (!wide) return false;
  // The result is an HINSTANCE only for old programs' sake; values above 32 mean success.
  // Wine opens http(s) through winebrowser, which starts the first program of
  // HKCU\Software\Wine\WineBrowser "Browsers" that it finds and returns without waiting.
  using Execute = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
  const auto shell32 = win32::LoadSystemLibrary(L"shell32.dll");
  const auto execute = win32::SystemFunction<Execute>(shell32.get(), "ShellExecuteW");
  if (execute == nullptr) return false;
  const HINSTANCE result = execute(nullptr, L"open", wide->c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace kv::extensions
