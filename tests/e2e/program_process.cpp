#include "tests/e2e/program_process.h"

#include <cstdio>
#include <string>

namespace kv::e2e {

ProgramProcess::~ProgramProcess() {
  if (Running()) {
    TerminateProcess(process_.get(), 99);
    WaitForSingleObject(process_.get(), 5000);
  }
}

bool ProgramProcess::Start(const std::wstring& program, const std::wstring& arguments, HANDLE error_output) {
  std::wstring command_line = L"\"" + program + L"\"";
  if (!arguments.empty()) command_line += L" " + arguments;
  const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINNOACTIVE;
  if (error_output != nullptr) {
    startup.dwFlags |= STARTF_USESTDHANDLES;
    startup.hStdError = error_output;
  }
  start_error_ = ERROR_SUCCESS;
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, so each try gets a mutable copy. Wine
  // now and then fails a start that succeeds when made again (seen in the setup tests, and
  // never in a thousand starts in a row), so a failed start is tried once more, and said.
  for (int attempt = 0;; ++attempt) {
    std::wstring writable = command_line;
    if (CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, error_output != nullptr, 0, nullptr,
                       folder.c_str(), &startup, &info)) {
      break;
    }
    start_error_ = GetLastError();
    if (attempt == 1) return false;
    std::string name(WideCharToMultiByte(CP_UTF8, 0, program.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, program.c_str(), -1, name.data(), static_cast<int>(name.size()), nullptr, nullptr);
    std::fprintf(stderr, "starting %s failed with error %lu; trying once more\n", name.c_str(), start_error_);
    Sleep(500);
  }
  CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  id_ = info.dwProcessId;
  return true;
}

DWORD ProgramProcess::WaitExit(DWORD milliseconds) {
  if (!process_) return STILL_ACTIVE;
  if (WaitForSingleObject(process_.get(), milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD status = STILL_ACTIVE;
  GetExitCodeProcess(process_.get(), &status);
  return status;
}

bool ProgramProcess::Running() const {
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

}  // namespace kv::e2e
