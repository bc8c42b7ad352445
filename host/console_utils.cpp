#include "host/console_utils.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <io.h>

#include "host/output_stream_resync.h"
#include "win32/handle_owners.h"
#include "win32/system_library.h"

namespace kv::host {

void OpenDebugConsole() {
  if (!AllocConsole()) return;
  FILE* reopened = nullptr;
  if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) {
    _dup2(_fileno(stdout), 1);
  }
  if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) {
    // Errors follow standard output wherever that goes.
    _dup2(_fileno(stdout), 2);
  }
  // The executable writes no C++ streams (linking them would cost it the C++ runtime's
  // stream and locale code); the engine's follow the C streams it asks for here.
  ResyncEngineOutputStreams();
}

// shell32 is loaded from the system folder when needed, never imported: it is a Known DLL
// on Windows, but Wine has no Known DLLs and resolves a load-time shell32's own imports
// (shcore) from the program's folder, before the program can restrict the search.
std::vector<std::string> CommandLineArgumentsUtf8() {
  using SplitCommandLine = LPWSTR*(WINAPI*)(LPCWSTR, int*);
  const auto shell32 = win32::LoadSystemLibrary(L"shell32.dll");
  const auto split = win32::SystemFunction<SplitCommandLine>(shell32.get(), "CommandLineToArgvW");
  if (split == nullptr) return {};
  int count = 0;
  // The array is LocalAlloc'ed: it outlives shell32's module reference.
  win32::UniqueArgv argv(split(GetCommandLineW(), &count));
  if (!argv) return {};
  std::vector<std::string> arguments;
  arguments.reserve(count > 1 ? static_cast<size_t>(count - 1) : 0);
  for (int i = 1; i < count; ++i) {
    arguments.push_back(WideToUtf8(argv.get()[i]));
  }
  return arguments;
}

std::string WideToUtf8(const wchar_t* text) {
  if (text == nullptr) return {};
  // With a length of -1 the size includes the terminator; WC_ERR_INVALID_CHARS makes an
  // unpaired surrogate fail the call instead of turning into U+FFFD.
  const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  const int length = size - 1;
  if (length <= 0 || static_cast<size_t>(length) > std::string().max_size()) return {};
  // Every UTF-16 unit takes at least one UTF-8 byte, so the unit count fits an int too.
  const int units = static_cast<int>(std::wcslen(text));
  std::string utf8(static_cast<size_t>(length), '\0');
  const int written =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, utf8.data(), length, nullptr, nullptr);
  if (written == 0) return {};
  return utf8;
}

}  // namespace kv::host
