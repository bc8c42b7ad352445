#pragma once
// Process preparation helpers used by the host's entry point.
#include <string>
#include <vector>

namespace kv::host {

// Gives a GUI process (started under a debugger, without a parent console) a console and
// points standard output and standard error at it. Reports nothing: when no console can
// be made the streams stay as they were.
void OpenDebugConsole();

// This process's arguments after the program name, split with the shell's rules, each as
// UTF-8. An argument that is not valid UTF-16 becomes "" at its position.
std::vector<std::string> CommandLineArgumentsUtf8();

// UTF-16 to UTF-8. Null, empty or invalid input (an unpaired surrogate) gives "".
std::string WideToUtf8(const wchar_t* text);

}  // namespace kv::host
