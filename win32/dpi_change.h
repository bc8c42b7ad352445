#pragma once
// What a WM_DPICHANGED announces, read defensively, and the one check the host window, the
// engine and the window component all make before taking it. The system sends it on the
// window's own thread with the new DPI in both words of wparam and a pointer to a suggested
// window rectangle in lparam; another process can post or send the same message with
// anything in them, and then nothing anywhere may change.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "win32/message_memory.h"

namespace kv::win32 {

struct DpiChange {
  UINT dpi = 0;
  RECT suggested{};  // the window's rectangle at the new DPI, in screen coordinates
};

// 50 % to 1000 % scaling: wider than any setting Windows offers.
constexpr UINT kLowestDpi = 48;
constexpr UINT kHighestDpi = 960;

// Whether `suggested` can be a window's rectangle on `screen` (the bounds of all monitors):
// neither empty nor inverted, and not wholly outside `screen`.
inline bool OnScreen(const RECT& suggested, const RECT& screen) {
  // 64-bit: a hostile rectangle may span the whole int range.
  if (int64_t{suggested.right} - suggested.left <= 0 || int64_t{suggested.bottom} - suggested.top <= 0) return false;
  return suggested.right > screen.left && suggested.left < screen.right && suggested.bottom > screen.top &&
         suggested.top < screen.bottom;
}

// The change a WM_DPICHANGED announces, or nothing when the message cannot be the system's:
// sent from another thread or process (lparam would point into someone else's memory), a
// DPI outside 48-960 or not the same in both words, a pointer to no readable memory, or a
// rectangle that is empty, inverted or on no monitor. The rectangle keeps the window's
// logical size at the new DPI, which need not fit the monitor: fitting it is the caller's.
inline std::optional<DpiChange> SystemDpiChange(WPARAM wparam, LPARAM lparam) {
  if (InSendMessageEx(nullptr) != ISMEX_NOSEND) return std::nullopt;
  const UINT dpi = LOWORD(wparam);
  if (dpi != HIWORD(wparam) || dpi < kLowestDpi || dpi > kHighestDpi) return std::nullopt;
  const auto* suggested = reinterpret_cast<const RECT*>(lparam);
  if (reinterpret_cast<std::uintptr_t>(suggested) % alignof(RECT) != 0 || !IsReadableMemory(suggested, sizeof(RECT))) {
    return std::nullopt;
  }
  // Read once: another thread could change the memory between the checks and the use.
  const RECT rect = *suggested;
  // The screen's bounds also cover the gaps between monitors of different sizes.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const RECT screen{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  if (!OnScreen(rect, screen) || MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) == nullptr) return std::nullopt;
  return DpiChange{dpi, rect};
}

}  // namespace kv::win32
