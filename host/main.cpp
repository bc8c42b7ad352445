// Kestrov-VPN.exe's entry: one instance per session, the engine window, the message loop.
#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "boundary/kv_engine_api.h"
#include "extensions/links/links_component.h"
#include "host/console_utils.h"
#include "host/deep_link_forward.h"
#include "host/dll_search.h"
#include "host/engine_window.h"
#include "host/host_titles.h"
#include "host/message_loop.h"
#include "host/monitor_dpi.h"
#include "host/output_stream_resync.h"
#include "host/running_instance.h"
#include "host/second_launch.h"
#include "host/start_failure.h"
#include "host/startup_trace.h"
#include "win32/com_apartment.h"
#include "win32/owned_mutex.h"
#include "win32/posted_dpi_change_filter.h"

namespace {

bool ForwardLinkToRunningInstance(HWND running_window) { return KvLinksForward(running_window) != 0; }

// An instance that is closing holds the mutex until its process ends, about 2.5 s after
// its window is gone under Wine; a launch in that time waits for it this long.
constexpr DWORD kClosingInstanceWaitMs = 5000;

// Exit statuses.
constexpr int kRan = 0;
constexpr int kNotOpened = 1;
constexpr int kLoopFailed = 1;

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace kv::host;
  StartupMark("wWinMain");
  // Before anything loads a DLL by name.
  RestrictDllSearch();
  // The show command is ignored on purpose: the UI shows the window when it is ready.

  // The links component carries a second launch's link; the engine rebinds its own
  // output streams when the debug console replaces ours. Both before anything uses them.
  SetDeepLinkForwarder(&ForwardLinkToRunningInstance);
  SetOutputStreamResync(&KvResyncOutputStreams);
  // The host window takes its scale from the engine, as the engine's view does.
  SetMonitorDpiSource(&KvMonitorDpi);

  if (ActivateRunningInstance(kHostTitle, true)) return kRan;

  // A failure without a handle counts as a fresh mutex: better two instances than none.
  // Released (when ours) and closed on every way out.
  kv::win32::OwnedMutex mutex(kInstanceMutexName);
  if (mutex.existed()) {
    if (HandleSecondLaunch(mutex.get(), kHostTitle, kClosingInstanceWaitMs) == SecondLaunch::kHandedOver) {
      return kRan;
    }
    mutex.TookOwnership();
  }

  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) OpenDebugConsole();
  StartupMark("no running instance; console attached");

  // Single-threaded apartment: the shell's open verb (launcher component) runs on this
  // thread. A failure leaves the UI usable, so it is not checked; only a successful start
  // is undone, after the window has gone.
  const kv::win32::ComApartment com(COINIT_APARTMENTTHREADED);
  StartupMark("COM initialised");

  // WM_DPICHANGED is only ever sent by the system: a posted one is someone else's.
  const kv::win32::PostedDpiChangeFilter posted_dpi_changes;

  auto window = std::make_unique<EngineWindow>(EngineProject{L"data", CommandLineArgumentsUtf8()});
  if (!window->OpenWindow(kHostTitle, Point{10, 10}, Size{1280, 720})) {
    // Empty when a running instance's window turned up meanwhile (it was brought forward:
    // nothing to tell). The engine has written the reason to standard error too.
    const std::string failure = window->StartFailure();
    window.reset();
    if (!failure.empty()) ReportStartFailure(failure);
    // COM and the mutex are let go only on the way out, after the box: a launch while the
    // box is up ends as it would beside a running instance.
    return kNotOpened;
  }
  window->SetExitOnClose(true);
  StartupMark("window opened; message loop");

  // Only WM_QUIT (closing the window) is a normal end.
  const int status = RunMessageLoop() ? kRan : kLoopFailed;

  // The window (and the engine, which may hold COM objects) goes before COM and the mutex.
  window.reset();
  return status;
}
