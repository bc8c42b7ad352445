#pragma once
// What a launch does when the instance mutex says another instance runs.
#include <windows.h>

namespace kv::host {

enum class SecondLaunch {
  kHandedOver,     // a running instance's window was brought forward, or none could be
                   // found while the mutex stayed held: end with status 0
  kFirstInstance,  // the mutex came free (or was abandoned): this launch now owns it
};

// `mutex` is the instance mutex as this launch opened it, not owned. Looks for the running
// window by the host title, then by the host's class alone (the UI retitles it), forwarding
// this launch's link to a window found that way. While no window is found it waits for the
// mutex for at most `wait_ms`, looking again meanwhile: an instance that is closing holds
// the mutex for a moment after its window is gone.
SecondLaunch HandleSecondLaunch(HANDLE mutex, const wchar_t* host_title, DWORD wait_ms);

}  // namespace kv::host
