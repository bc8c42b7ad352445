#include "tests/e2e/windows7_oracle.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace kv::e2e {
namespace {

// Later than Windows 7 SP1, yet declared by MinGW-w64's headers (this release or another)
// whatever _WIN32_WINNT says.
const std::set<std::string, std::less<>> kLaterThanWindows7 = {
    // Windows 8
    "GetSystemTimePreciseAsFileTime", "WaitOnAddress", "WakeByAddressSingle", "WakeByAddressAll",
    "InitializeSynchronizationBarrier", "EnterSynchronizationBarrier", "DeleteSynchronizationBarrier",
    "GetOverlappedResultEx", "CopyFile2", "SetThreadpoolTimerEx", "SetThreadpoolWaitEx", "IsImmersiveProcess",
    "GetCurrentInputMessageSource", "RegisterSuspendResumeNotification", "UnregisterSuspendResumeNotification",
    "SetDisplayAutoRotationPreferences", "GetDisplayAutoRotationPreferences",
    // Windows 8; Windows 7 only with update KB2533623, which a Windows 7 SP1 may lack
    "AddDllDirectory", "RemoveDllDirectory", "SetDefaultDllDirectories",
    // Windows 8.1 and 10: per-monitor DPI
    "GetDpiForMonitor", "GetScaleFactorForMonitor", "SetProcessDpiAwareness", "GetProcessDpiAwareness",
    "LogicalToPhysicalPointForPerMonitorDPI", "PhysicalToLogicalPointForPerMonitorDPI", "GetDpiForWindow",
    "GetDpiForSystem", "GetSystemDpiForProcess", "GetSystemMetricsForDpi", "AdjustWindowRectExForDpi",
    "SystemParametersInfoForDpi", "EnableNonClientDpiScaling", "SetProcessDpiAwarenessContext",
    "SetThreadDpiAwarenessContext", "GetThreadDpiAwarenessContext", "GetWindowDpiAwarenessContext",
    "GetAwarenessFromDpiAwarenessContext", "GetDpiFromDpiAwarenessContext", "AreDpiAwarenessContextsEqual",
    "IsValidDpiAwarenessContext", "OpenThemeDataForDpi",
    // Windows 10
    "QueryInterruptTime", "QueryInterruptTimePrecise", "SetThreadDescription", "GetThreadDescription",
    "UiaRaiseNotificationEvent",
};

// What MinGW-w64's start-up code takes from msvcrt.dll, which every msvcrt.dll has had since
// Windows 2000; only the runtime's own internal headers declare them.
const std::set<std::string, std::less<>> kRuntimeStartup = {
    "__getmainargs", "__wgetmainargs", "__initenv", "__winitenv", "__set_app_type", "_acmdln", "_wcmdln",
    "_amsg_exit", "_commode", "_fmode", "_initterm", "_lock", "_unlock",
};

bool IsIdentifierCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

std::optional<std::string> DeclaredFunction(std::string_view line) {
  const size_t comment_end = line.find("*/ ");
  if (line.rfind("/* ", 0) != 0 || comment_end == std::string_view::npos) return std::nullopt;
  // The name is the identifier before the first parameter list; "(*" opens the declarator
  // of a function that returns a function pointer, as in "void (*signal (int, ...)) (int)".
  for (size_t at = line.find(" (", comment_end); at != std::string_view::npos; at = line.find(" (", at + 1)) {
    if (at + 2 < line.size() && line[at + 2] == '*') continue;
    size_t start = at;
    while (start > comment_end && IsIdentifierCharacter(line[start - 1])) --start;
    if (start < at) return std::string(line.substr(start, at - start));
  }
  return std::nullopt;
}

std::optional<Windows7Api> Windows7Api::Load(const std::wstring& path) {
  std::ifstream file{std::filesystem::path(path)};
  if (!file) return std::nullopt;
  Windows7Api api;
  for (std::string line; std::getline(file, line);) {
    if (std::optional<std::string> name = DeclaredFunction(line)) api.declared_.insert(std::move(*name));
  }
  if (api.declared_.empty()) return std::nullopt;
  return api;
}

Windows7Verdict Windows7Api::Check(const std::string& function) const {
  if (kRuntimeStartup.count(function)) return Windows7Verdict::kOffered;
  if (!declared_.count(function)) return Windows7Verdict::kUndeclared;
  return kLaterThanWindows7.count(function) ? Windows7Verdict::kLater : Windows7Verdict::kOffered;
}

}  // namespace kv::e2e
