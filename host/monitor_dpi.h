#pragma once
// A monitor's DPI for the host's own geometry; 96 at 100 % scaling.
#include <windows.h>

namespace kv::host {

// The engine library answers this once the host links it; this implementation asks the
// system directly and gives the same answer.
UINT MonitorDpi(HMONITOR monitor);

}  // namespace kv::host
