// Makes the test programs per-monitor (v2) DPI aware before any window exists, as the
// host's manifest does for the real program: on Windows an unaware process is told 96 DPI
// and has its windows scaled behind its back.
#include <windows.h>

namespace {
const bool kDpiAware = SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE;
}
