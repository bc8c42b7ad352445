#pragma once
// The test's side of a helper program: starts it with an exact command line, waits for it
// to be ready or to end, and reads what it reported (see child_report.h).
#include <windows.h>

#include <string>
#include <vector>

#include "win32/handle_owners.h"

namespace kv::host::test {

using win32::UniqueKernelHandle;

// A program built beside this test executable.
std::wstring SiblingProgram(const wchar_t* file_name);

class ChildProcess {
 public:
  ChildProcess();
  ~ChildProcess();  // ends a helper that is still running and removes its report file
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // `command_line` is handed over as it is: it becomes the child's GetCommandLineW, the
  // program name included.
  bool Start(const std::wstring& program, const std::wstring& command_line);
  // True once the child signalled ready; false if it ended first or the time ran out.
  bool WaitReady(DWORD milliseconds);
  // The exit code, or STILL_ACTIVE when the time ran out.
  DWORD WaitExit(DWORD milliseconds);
  // Everything the child reported so far.
  std::string Report() const;
  DWORD Id() const { return id_; }

 private:
  std::wstring report_path_;
  std::wstring ready_name_;
  UniqueKernelHandle ready_;
  UniqueKernelHandle process_;
  DWORD id_ = 0;
};

// Lines of `text`, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace kv::host::test
