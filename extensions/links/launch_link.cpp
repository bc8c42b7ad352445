#include "extensions/links/launch_link.h"

#include <windows.h>
// shellapi.h needs the types windows.h declares.
#include <shellapi.h>

#include <memory>
#include <vector>

#include "extensions/links/link_message.h"
#include "extensions/support/uri_syntax.h"
#include "extensions/support/wide_text.h"
#include "win32/handle_owners.h"

namespace kv::extensions {

std::optional<std::string> FindLaunchLink(std::span<const std::wstring> arguments) {
  for (const std::wstring& argument : arguments) {
    std::optional<std::string> utf8 = Utf8FromWide(argument);
    if (utf8 && utf8->size() <= kMaxLinkBytes && IsAbsoluteUri(*utf8)) return utf8;
  }
  return std::nullopt;
}

std::optional<std::string> CurrentLaunchLink() {
  int count = 0;
  win32::UniqueArgv argv(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!argv || count < 2) return std::nullopt;
  std::vector<std::wstring> arguments(argv.get() + 1, argv.get() + count);
  return FindLaunchLink(arguments);
}

}  // namespace kv::extensions
