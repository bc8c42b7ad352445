/*
 * Carries a helper's findings back to the test that started it; without the inherited variables
 * both functions return quietly, so the helper also runs on its own.
 */
#include "tests/host/child_report.h"

#include <windows.h>

#include <fstream>
#include <string>

namespace kv::host::test {
namespace {

std::wstring Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
  // A value too long for the buffer makes the call return the size it needs, above MAX_PATH, and
  // is treated as unset.
  return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

}  // namespace

void ReportLine(const std::string& line) {
  const std::wstring path = Environment(L"KV_TEST_OUTPUT");
  if (path.empty()) return;
  std::ofstream out(path.c_str(), std::ios::app | std::ios::binary);
  out << line << '\n';
}

void SignalReady() {
  const std::wstring name = Environment(L"KV_TEST_READY");
  if (name.empty()) return;
  if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str())) {
    SetEvent(event);
    CloseHandle(event);
  }
}

}  // namespace kv::host::test
