// A second launch in miniature: forwards this process's link to the window whose handle
// is in KV_LINK_TARGET (hexadecimal). Exit status: 0 delivered, 1 not delivered, 2 no
// link on the command line, 3 no target.
#include <windows.h>

#include <cstdlib>

#include "extensions/links/launch_link.h"
#include "extensions/links/link_message.h"

int wmain() {
  wchar_t target_text[32] = {};
  if (GetEnvironmentVariableW(L"KV_LINK_TARGET", target_text, 32) == 0) return 3;
  const HWND target = reinterpret_cast<HWND>(static_cast<INT_PTR>(wcstoull(target_text, nullptr, 16)));
  const auto link = kv::extensions::CurrentLaunchLink();
  if (!link) return 2;
  return kv::extensions::SendLink(target, *link) ? 0 : 1;
}
