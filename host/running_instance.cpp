#include "host/running_instance.h"

#include "host/deep_link_forward.h"
#include "host/window_class_name.h"

namespace kv::host {
namespace {

int ShowCommandFor(const WINDOWPLACEMENT& placement) {
  switch (placement.showCmd) {
    case SW_SHOWMINIMIZED: return SW_RESTORE;
    case SW_SHOWMAXIMIZED: return SW_SHOWMAXIMIZED;
    default: return SW_SHOWNORMAL;
  }
}

}  // namespace

HWND FindRunningWindow(const wchar_t* title) {
  // The class name is ours alone; windows of other sessions are not on this desktop.
  return FindWindowW(kWindowClassName, title);
}

void BringForward(HWND window, bool forward) {
  if (forward) ForwardDeepLink(window);  // the running instance decides what a link means

  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  // On failure showCmd stays 0 and the window is shown normally.
  GetWindowPlacement(window, &placement);
  // For another process's window ShowWindow waits until that window's thread has handled
  // the change, so the state is settled when it returns.
  ShowWindow(window, ShowCommandFor(placement));
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
  // Windows grants this only to a process allowed to take the foreground (a launch the
  // user just started is); otherwise the taskbar button flashes instead.
  SetForegroundWindow(window);
}

bool ActivateRunningInstance(const wchar_t* title, bool forward) {
  const HWND window = FindRunningWindow(title);
  if (window == nullptr) return false;
  BringForward(window, forward);
  return true;
}

}  // namespace kv::host
