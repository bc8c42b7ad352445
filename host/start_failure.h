#pragma once
// A fatal start-up failure told to the user: a program started from the desktop has no
// console, so the reason the engine wrote to standard error would go unseen. One
// message box without an owner, captioned with the program's name: a Russian line that
// says so, and an English line with the reason (which is in English).
#include <string>
#include <string_view>

namespace kv::host {

// Set (to anything) in the environment, the box is not shown: tests that break the
// program on purpose must not wait for a click.
inline constexpr wchar_t kNoStartFailureBoxVariable[] = L"KV_NO_START_FAILURE_BOX";

// The box's text for a one-line UTF-8 reason (not well-formed UTF-8 is shown as '?').
std::wstring StartFailureText(std::string_view reason);

// Shows the box and returns when the user has closed it (at once when the variable is set).
void ReportStartFailure(std::string_view reason);

}  // namespace kv::host
