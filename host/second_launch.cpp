#include "host/second_launch.h"

#include <algorithm>

#include "host/running_instance.h"

namespace kv::host {
namespace {

// How often the window is looked for again while waiting for the mutex.
constexpr DWORD kLookAgainMs = 100;

}  // namespace

SecondLaunch HandleSecondLaunch(HANDLE mutex, const wchar_t* host_title, DWORD wait_ms) {
  // The first lookup by title already tried to forward the link; this one does not.
  if (ActivateRunningInstance(host_title, false)) return SecondLaunch::kHandedOver;

  const ULONGLONG end = GetTickCount64() + wait_ms;
  for (;;) {
    if (const HWND window = FindRunningWindow(nullptr)) {
      BringForward(window, true);
      // A window found just as its instance closes is gone after the hand-over; then the
      // mutex decides.
      if (IsWindow(window)) return SecondLaunch::kHandedOver;
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return SecondLaunch::kHandedOver;
    const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(end - now, kLookAgainMs));
    // An abandoned mutex (its holder ended without releasing it) is ours as well.
    const DWORD waited = WaitForSingleObject(mutex, slice);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return SecondLaunch::kFirstInstance;
    if (waited == WAIT_FAILED) return SecondLaunch::kHandedOver;
  }
}

}  // namespace kv::host
