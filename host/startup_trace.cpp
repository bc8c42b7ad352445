#include "host/startup_trace.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

#include "win32/handle_owners.h"
#include "win32/system_library.h"

namespace kv::host {
namespace {

// The file the marks are appended to (KESTROV_STARTUP_TRACE's value); empty when off.
// Read once, at the first mark.
bool looked = false;
std::wstring trace_file;

bool Enabled() {
  if (!looked) {
    looked = true;
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"KESTROV_STARTUP_TRACE", path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) trace_file.assign(path, length);
  }
  return !trace_file.empty();
}

unsigned long long Ticks(FILETIME time) {
  return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

double MillisecondsSinceProcessCreated() {
  static const SystemTimeReader read_time = TraceTimeReader(
      win32::LoadedSystemFunction<SystemTimeReader>(L"kernel32.dll", "GetSystemTimePreciseAsFileTime"));
  FILETIME created, exited, kernel, user, now;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  read_time(&now);
  return static_cast<double>(Ticks(now) - Ticks(created)) / 10000.0;  // 100 ns units
}

// A file rather than standard error: a program for the GUI subsystem may have no
// standard handles at all. Opened for each line, so every line is there even if the
// process ends abruptly.
void WriteLine(const char* line, int length) {
  if (length <= 0) return;
  const HANDLE file = CreateFileW(trace_file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const kv::win32::UniqueKernelHandle owned(file);
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

BOOL CALLBACK CountWindowAndChildren(HWND window, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  EnumChildWindows(window, &CountWindow, count);
  return TRUE;
}

int ModuleCount() {
  // A failed snapshot is INVALID_HANDLE_VALUE, not null: checked before it is owned.
  const HANDLE taken = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
  if (taken == INVALID_HANDLE_VALUE) return -1;
  const kv::win32::UniqueKernelHandle snapshot(taken);
  MODULEENTRY32W module{};
  module.dwSize = sizeof(module);
  int count = 0;
  for (BOOL more = Module32FirstW(snapshot.get(), &module); more; more = Module32NextW(snapshot.get(), &module)) ++count;
  return count;
}

}  // namespace

SystemTimeReader TraceTimeReader(SystemTimeReader precise) {
  return precise != nullptr ? precise : &GetSystemTimeAsFileTime;
}

void StartupMark(const char* what) {
  if (!Enabled()) return;
  char line[256];
  WriteLine(line, std::snprintf(line, sizeof line, "startup %8.1f ms  %s\n", MillisecondsSinceProcessCreated(), what));
}

void StartupMarkShown() {
  if (!Enabled()) return;
  const double at = MillisecondsSinceProcessCreated();
  int windows = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountWindowAndChildren, reinterpret_cast<LPARAM>(&windows));
  char line[256];
  WriteLine(line, std::snprintf(line, sizeof line, "startup %8.1f ms  shown (%d windows of this thread, %d modules)\n",
                                at, windows, ModuleCount()));
}

}  // namespace kv::host
