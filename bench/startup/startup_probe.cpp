// startup_probe [--runs N] [--idle-seconds S] PROGRAM CLASS [PROGRAM CLASS ...]
//
// Starts each program N times, alternating between them so that both see the same machine,
// and measures from outside, as a person would notice:
//   shown    time from CreateProcess to the first visible top-level window of CLASS
//            owned by the process (polled every millisecond)
//   private  private bytes (PROCESS_MEMORY_COUNTERS_EX.PrivateUsage) once the program
//            has sat idle for two seconds after showing its window
//   idle cpu processor time (user + kernel) spent over the idle span of the last run
// Wine (8.0) answers another process's private bytes with zero, and its processor times
// often with zero too; a zero is shown as n/a (bench/startup/run.sh measures both from the
// Linux side as well).
// Then closes the window with WM_CLOSE and waits for the program to end. Prints one line
// per run, a summary of medians, and the first program's start-up as a multiple of each
// other's.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Program {
  std::wstring path;
  std::wstring window_class;
  std::vector<double> shown_ms;
  std::vector<double> private_mb;
  double idle_cpu_ms = NAN;
  double idle_seconds = 0;
};

struct Found {
  DWORD process;
  const wchar_t* window_class;
  HWND window;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != found->process || !IsWindowVisible(window)) return TRUE;
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  if (std::wcscmp(name, found->window_class) != 0) return TRUE;
  found->window = window;
  return FALSE;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double CpuMilliseconds(HANDLE process) {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return 0;
  auto ticks = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;  // 100 ns units
}

// NAN when there are none.
double Median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// "n/a" for a figure the system did not give.
std::wstring Figure(double value, int decimals = 1) {
  if (std::isnan(value)) return L"n/a";
  wchar_t text[32];
  std::swprintf(text, 32, L"%.*f", decimals, value);
  return text;
}

// One start, measured; false when the window did not show within a minute.
bool RunOnce(Program& program, bool measure_idle, DWORD idle_ms) {
  std::wstring command_line = L"\"" + program.path + L"\"";
  const std::wstring folder = program.path.substr(0, program.path.find_last_of(L"\\/"));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &info)) {
    std::fwprintf(stderr, L"cannot start %ls (error %lu)\n", program.path.c_str(), GetLastError());
    return false;
  }
  CloseHandle(info.hThread);

  Found found{info.dwProcessId, program.window_class.c_str(), nullptr};
  LARGE_INTEGER shown{};
  for (int waited = 0; waited < 60000 && found.window == nullptr; ++waited) {
    EnumWindows(&FindVisible, reinterpret_cast<LPARAM>(&found));
    QueryPerformanceCounter(&shown);
    if (found.window == nullptr) {
      if (WaitForSingleObject(info.hProcess, 1) == WAIT_OBJECT_0) break;
    }
  }
  bool ok = found.window != nullptr;
  if (ok) {
    program.shown_ms.push_back(Seconds(start, shown) * 1000);
    Sleep(2000);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    // A process that shows a window has private memory; zero means the system did not say.
    if (GetProcessMemoryInfo(info.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory)) &&
        memory.PrivateUsage > 0) {
      program.private_mb.push_back(static_cast<double>(memory.PrivateUsage) / (1024.0 * 1024.0));
    }
    if (measure_idle) {
      // Likewise, starting took processor time: zero so far means the system did not say.
      const double before = CpuMilliseconds(info.hProcess);
      Sleep(idle_ms);
      if (before > 0) program.idle_cpu_ms = CpuMilliseconds(info.hProcess) - before;
      program.idle_seconds = idle_ms / 1000.0;
    }
    std::wprintf(L"%-24ls shown %8.1f ms\n", program.window_class.c_str(), program.shown_ms.back());
    PostMessageW(found.window, WM_CLOSE, 0, 0);
  } else {
    std::fwprintf(stderr, L"%ls: no visible window\n", program.path.c_str());
  }
  if (WaitForSingleObject(info.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(info.hProcess, 1);
    WaitForSingleObject(info.hProcess, 5000);
    ok = false;
  }
  CloseHandle(info.hProcess);
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = 5;
  DWORD idle_ms = 10000;
  std::vector<Program> programs;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg == L"--runs" && i + 1 < argc) {
      runs = std::max(1, _wtoi(argv[++i]));
    } else if (arg == L"--idle-seconds" && i + 1 < argc) {
      idle_ms = static_cast<DWORD>(std::max(1, _wtoi(argv[++i]))) * 1000;
    } else if (i + 1 < argc) {
      Program program;
      program.path = arg;
      program.window_class = argv[i + 1];
      programs.push_back(program);
      ++i;
    } else {
      std::fwprintf(stderr, L"usage: startup_probe [--runs N] [--idle-seconds S] PROGRAM CLASS [PROGRAM CLASS ...]\n");
      return 2;
    }
  }
  if (programs.empty()) {
    std::fwprintf(stderr, L"usage: startup_probe [--runs N] [--idle-seconds S] PROGRAM CLASS [PROGRAM CLASS ...]\n");
    return 2;
  }

  bool ok = true;
  for (int run = 0; run < runs; ++run) {
    for (Program& program : programs) ok = RunOnce(program, run == runs - 1, idle_ms) && ok;
  }

  std::wprintf(L"\n%-24ls %10ls %12ls %14ls\n", L"program (median)", L"shown ms", L"private MB", L"idle cpu ms");
  for (const Program& program : programs) {
    std::wprintf(L"%-24ls %10ls %12ls %14ls  (idle span %.0f s)\n", program.window_class.c_str(),
                 Figure(Median(program.shown_ms)).c_str(), Figure(Median(program.private_mb)).c_str(),
                 Figure(program.idle_cpu_ms).c_str(), program.idle_seconds);
  }
  // The first program against each of the others (the yardsticks).
  const Program& measured = programs.front();
  for (size_t i = 1; i < programs.size(); ++i) {
    std::wprintf(L"%ls vs %ls: start %lsx, private %ls MB more\n", measured.window_class.c_str(),
                 programs[i].window_class.c_str(),
                 Figure(Median(measured.shown_ms) / Median(programs[i].shown_ms), 2).c_str(),
                 Figure(Median(measured.private_mb) - Median(programs[i].private_mb)).c_str());
  }
  // One line per program for scripts: class, median shown ms, number of starts.
  for (const Program& program : programs) {
    std::wprintf(L"median %ls %ls %zu\n", program.window_class.c_str(), Figure(Median(program.shown_ms)).c_str(),
                 program.shown_ms.size());
  }
  return ok ? 0 : 1;
}
