#pragma once
// A monitor's DPI for the host's own geometry; 96 at 100 % scaling.
#include <windows.h>

namespace kv::host {

UINT MonitorDpi(HMONITOR monitor);

// Where MonitorDpi gets its answer: the system's (the default) until the program sets the
// engine's, so that the host window and the engine's view agree on the scale.
using MonitorDpiSource = UINT (*)(HMONITOR monitor);
void SetMonitorDpiSource(MonitorDpiSource source);

}  // namespace kv::host
