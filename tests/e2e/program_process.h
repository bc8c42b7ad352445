#pragma once
// A launch of the real program (or a copy of it) from a test, ended if the test leaves it
// running.
#include <windows.h>

#include <string>

#include "win32/handle_owners.h"

namespace kv::e2e {

using win32::UniqueKernelHandle;

class ProgramProcess {
 public:
  ProgramProcess() = default;
  ~ProgramProcess();  // terminates a program still running (a failed test)
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  // Starts `program` with `arguments` appended to its quoted name, in the program's folder
  // (as Explorer starts it). The show command says SW_SHOWMINNOACTIVE, which the program
  // must ignore. With `error_output` (an inheritable file handle), the program's standard
  // error goes there.
  bool Start(const std::wstring& program, const std::wstring& arguments = L"", HANDLE error_output = nullptr);
  // Why the last Start failed: the system's error code, so a failed start says more than
  // "false".
  DWORD StartError() const { return start_error_; }
  // The exit status, or STILL_ACTIVE when the time ran out.
  DWORD WaitExit(DWORD milliseconds);
  bool Running() const;

  DWORD Id() const { return id_; }
  HANDLE Handle() const { return process_.get(); }

 private:
  UniqueKernelHandle process_;
  DWORD id_ = 0;
  DWORD start_error_ = ERROR_SUCCESS;
};

}  // namespace kv::e2e
