// A second launch in miniature: forwards this process's link, through the app-links
// DLL's forward operation, to the window whose handle is in KV_LINK_TARGET (hexadecimal).
// Exit status: 0 delivered, 1 not delivered (or no link), 3 no target.
#include <windows.h>

#include <cwchar>

#include "extensions/links/links_component.h"

int wmain() {
  wchar_t target_text[32] = {};
  if (GetEnvironmentVariableW(L"KV_LINK_TARGET", target_text, 32) == 0) return 3;
  const HWND target = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoull(target_text, nullptr, 16)));
  return KvLinksForward(target) != 0 ? 0 : 1;
}
