#include "extensions/links/launch_link.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "extensions/links/link_message.h"
#include "extensions/support/uri_syntax.h"
#include "extensions/support/wide_text.h"
#include "win32/handle_owners.h"
#include "win32/system_library.h"

namespace kv::extensions {

std::optional<std::string> FindLaunchLink(std::span<const std::wstring> arguments) {
  for (const std::wstring& argument : arguments) {
    std::optional<std::string> utf8 = Utf8FromWide(argument);
    if (utf8 && utf8->size() <= kMaxLinkBytes && IsAbsoluteUri(*utf8)) return utf8;
  }
  return std::nullopt;
}

// shell32 is loaded from the system folder when needed, never imported: it is a Known DLL
// on Windows, but Wine has no Known DLLs and resolves a load-time shell32's own imports
// (shcore) from the program's folder, before the program can restrict the search.
std::optional<std::string> CurrentLaunchLink() {
  using SplitCommandLine = LPWSTR*(WINAPI*)(LPCWSTR, int*);
  const auto shell32 = win32::LoadSystemLibrary(L"shell32.dll");
  const auto split = win32::SystemFunction<SplitCommandLine>(shell32.get(), "CommandLineToArgvW");
  if (split == nullptr) return std::nullopt;
  int count = 0;
  win32::UniqueArgv argv(split(GetCommandLineW(), &count));
  if (!argv || count < 2) return std::nullopt;
  std::vector<std::wstring> arguments(argv.get() + 1, argv.get() + count);
  return FindLaunchLink(arguments);
}

}  // namespace kv::extensions
