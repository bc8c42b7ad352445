/*
 * Runs a helper program for a test and collects what it wrote. The constructor picks a report path
 * and creates an event, both named with the same suffix; Start hands the two names to the child
 * through the environment, and Report reads the file back. Start has to succeed before either
 * wait, because both waits use the process handle it stores.
 */
#include "tests/host/child_process.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace kv::host::test {
namespace {

// The process id separates test programs that run side by side, the counter separates objects
// within one: process 1200 gives 1200-1, then 1200-2.
std::wstring UniqueSuffix() {
  static int counter = 0;
  return std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
}

}  // namespace

std::wstring SiblingProgram(const wchar_t* file_name) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // Keeps the last separator: in C:\t\a.exe it is at index 4, so five characters, C:\t\, remain.
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return folder + file_name;
}

ChildProcess::ChildProcess() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring suffix = UniqueSuffix();
  report_path_ = std::wstring(temp) + L"kv-host-test-" + suffix + L".txt";
  ready_name_ = L"KvHostTestReady-" + suffix;
  // Manual reset: once set, the event stays set, so a WaitReady that begins after the signal still
  // succeeds.
  ready_.reset(CreateEventW(nullptr, TRUE, FALSE, ready_name_.c_str()));
}

ChildProcess::~ChildProcess() {
  if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.get(), 99);
    // TerminateProcess returns before the process is gone, and a report file the child still holds
    // open could not be deleted.
    WaitForSingleObject(process_.get(), 5000);
  }
  DeleteFileW(report_path_.c_str());
}

bool ChildProcess::Start(const std::wstring& program, const std::wstring& command_line) {
  // The child inherits the environment, which names its report file and ready event.
  SetEnvironmentVariableW(L"KV_TEST_OUTPUT", report_path_.c_str());
  SetEnvironmentVariableW(L"KV_TEST_READY", ready_name_.c_str());
  std::vector<wchar_t> writable(command_line.begin(), command_line.end());
  writable.push_back(L'\0');  // CreateProcessW may write into the command line
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  const BOOL started = CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &info);
  // The variables belong to this whole process, so they are removed again before another child can
  // inherit them.
  SetEnvironmentVariableW(L"KV_TEST_OUTPUT", nullptr);
  SetEnvironmentVariableW(L"KV_TEST_READY", nullptr);
  if (!started) return false;
  CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  id_ = info.dwProcessId;
  return true;
}

bool ChildProcess::WaitReady(DWORD milliseconds) {
  // With both signalled the lower index is returned, so a child that got ready and then ended
  // still counts as ready.
  const HANDLE both[] = {ready_.get(), process_.get()};
  return WaitForMultipleObjects(2, both, FALSE, milliseconds) == WAIT_OBJECT_0;
}

DWORD ChildProcess::WaitExit(DWORD milliseconds) {
  if (WaitForSingleObject(process_.get(), milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

std::string ChildProcess::Report() const {
  std::ifstream in(report_path_.c_str(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The report is read in binary mode, so a CR before the line feed is still there. Empty lines
    // are kept, as they can stand for empty arguments.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace kv::host::test
