// The program's monitor DPI: the engine's answer, so that the host window and the engine's
// view agree on the scale. kv_host carries a system-only MonitorDpi for programs without
// the engine (its tests); linking this file into the executable takes that member's place,
// since a static library's object is pulled in only for symbols still undefined.
#include "host/monitor_dpi.h"

#include "boundary/kv_engine_api.h"

namespace kv::host {

UINT MonitorDpi(HMONITOR monitor) { return KvMonitorDpi(monitor); }

}  // namespace kv::host
