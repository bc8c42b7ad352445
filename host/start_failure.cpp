#include "host/start_failure.h"

#include <windows.h>

#include "extensions/support/wide_text.h"
#include "host/host_titles.h"

namespace kv::host {

std::wstring StartFailureText(std::string_view reason) {
  std::wstring wide = extensions::WideFromUtf8(reason).value_or(std::wstring(reason.size(), L'?'));
  if (wide.empty()) wide = L"no reason given";
  // The reason is the engine's, in English (system texts included): the Russian sentence
  // points to it rather than mixing the two languages in one sentence.
  return std::wstring(L"Программу ") + kHostTitle + L" не удалось запустить: причина указана ниже, по-английски.\r\n" +
         kHostTitle + L" could not start: " + wide;
}

void ReportStartFailure(std::string_view reason) {
  if (GetEnvironmentVariableW(kNoStartFailureBoxVariable, nullptr, 0) != 0) return;
  // No owner: there is no window of ours left to own it. MB_SETFOREGROUND, because a
  // launch from the desktop has the right to come forward and the box is all it shows.
  MessageBoxW(nullptr, StartFailureText(reason).c_str(), kHostTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace kv::host
