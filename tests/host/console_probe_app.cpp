// Helper program: gives itself a console with OpenDebugConsole, writes through stdout,
// stderr and std::cout, then reads the console's screen back and reports what arrived.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "host/console_utils.h"
#include "host/output_stream_resync.h"
#include "tests/host/child_report.h"

namespace {

bool resynced = false;

// Empty when there is no console screen to read.
std::wstring ConsoleText() {
  const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (screen == INVALID_HANDLE_VALUE) return {};
  CONSOLE_SCREEN_BUFFER_INFO info{};
  std::wstring text;
  if (GetConsoleScreenBufferInfo(screen, &info)) {
    text.resize(static_cast<size_t>(info.dwSize.X) * static_cast<size_t>(info.dwCursorPosition.Y + 1));
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, text.data(), static_cast<DWORD>(text.size()), COORD{0, 0}, &read);
    text.resize(read);
  }
  CloseHandle(screen);
  return text;
}

}  // namespace

int main() {
  // Whatever console the test gave us is not the one under test.
  FreeConsole();
  kv::host::SetOutputStreamResync([] { resynced = true; });
  kv::host::OpenDebugConsole();
  std::printf("marker-stdout ");
  std::fflush(stdout);
  std::fprintf(stderr, "marker-stderr ");
  std::fflush(stderr);
  std::cout << "marker-cout " << std::flush;

  const std::wstring text = ConsoleText();
  using kv::host::test::ReportLine;
  ReportLine(std::string("resynced ") + (resynced ? "1" : "0"));
  for (const wchar_t* marker : {L"marker-stdout", L"marker-stderr", L"marker-cout"}) {
    const std::wstring name(marker);
    ReportLine(std::string(name.begin(), name.end()) + (text.find(name) != std::wstring::npos ? " 1" : " 0"));
  }
  return 0;
}
