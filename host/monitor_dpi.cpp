/*
 * Sends each DPI query through one function pointer that is never null, so MonitorDpi can call it
 * unchecked.
 */
#include "host/monitor_dpi.h"

#include "win32/dpi.h"

namespace kv::host {
namespace {

UINT SystemMonitorDpi(HMONITOR monitor) { return win32::MonitorDpi(monitor); }

MonitorDpiSource source = &SystemMonitorDpi;

}  // namespace

UINT MonitorDpi(HMONITOR monitor) { return source(monitor); }

// Null puts the system lookup back.
void SetMonitorDpiSource(MonitorDpiSource replacement) { source = replacement ? replacement : &SystemMonitorDpi; }

}  // namespace kv::host
