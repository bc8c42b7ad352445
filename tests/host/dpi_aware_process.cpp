// Makes the test programs per-monitor (v2) DPI aware before any window exists, as the
// host's manifest does for the real program; otherwise the system would report 96 DPI to
// them and scale their windows behind their back.
#include <windows.h>

namespace {
const bool kDpiAware = SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE;
}
