/*
 * Pumps the calling thread's messages through a replaceable source, riding out failed reads until
 * too many come in a row.
 */
#include "host/message_loop.h"

#include <cstdio>

namespace kv::host {

bool RunMessageLoop(int failures_allowed, MessageSource source) {
  int failures = 0;
  MSG message;
  for (;;) {
    const BOOL got = source(&message, nullptr, 0, 0);
    if (got == 0) return true;
    if (got == -1) {
      const DWORD error = GetLastError();
      // With failures_allowed at 3, two failures wait and retry and the third returns false; at 1
      // the first ends the loop.
      if (++failures >= failures_allowed) {
        std::fprintf(stderr, "Kestrov VPN: stopped: reading the next window message failed %d times (error %lu)\n",
                     failures, static_cast<unsigned long>(error));
        return false;
      }
      // Not at full speed if the failure repeats.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    failures = 0;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace kv::host
