/*
 * Keeps the calling thread's windows answering while a test waits. PumpUntil empties the message
 * queue, checks a condition and sleeps briefly, and the other two functions are built on that
 * loop.
 */
#include "tests/engine/message_pump.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace kv::test {

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return false;
    // Waits 20 ms at most, so a condition that changes without a message, such as the flag set by
    // the sender thread, is still noticed. With 5 ms left it waits 5.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 20)), QS_ALLINPUT);
  }
}

void PumpFor(DWORD milliseconds) { PumpUntil([] { return false; }, milliseconds); }

LRESULT SendFromAnotherThread(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  std::atomic<bool> done = false;
  DWORD_PTR answer = 0;
  std::thread sender([&] {
    SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, 5000, &answer);
    done = true;
  });
  // The sender gives up after 5 seconds, so the 10 second limit normally leaves it time to finish
  // before the join.
  PumpUntil([&] { return done.load(); }, 10000);
  sender.join();
  return static_cast<LRESULT>(answer);
}

}  // namespace kv::test
