#include "host/dpi_change.h"

#include <cstdint>

#include "extensions/support/message_memory.h"

namespace kv::host {
namespace {

// 50 % to 1000 % scaling: wider than any setting Windows offers.
constexpr UINT kMinDpi = 48;
constexpr UINT kMaxDpi = 960;

RECT VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace

bool OnScreen(const RECT& suggested, const RECT& screen) {
  // 64-bit: a hostile rectangle may span the whole int range.
  if (int64_t{suggested.right} - suggested.left <= 0 || int64_t{suggested.bottom} - suggested.top <= 0) return false;
  return suggested.right > screen.left && suggested.left < screen.right && suggested.bottom > screen.top &&
         suggested.top < screen.bottom;
}

std::optional<RECT> SuggestedDpiRect(WPARAM wparam, LPARAM lparam) {
  // The system sends it from within the window's own thread; from another thread (or
  // process) lparam would be a pointer into someone else's memory.
  if ((InSendMessageEx(nullptr) & ISMEX_SEND) != 0) return std::nullopt;
  const UINT dpi = LOWORD(wparam);
  if (dpi != HIWORD(wparam) || dpi < kMinDpi || dpi > kMaxDpi) return std::nullopt;
  const auto* suggested = reinterpret_cast<const RECT*>(lparam);
  if (reinterpret_cast<std::uintptr_t>(suggested) % alignof(RECT) != 0 ||
      !extensions::IsReadableMemory(suggested, sizeof(RECT))) {
    return std::nullopt;
  }
  // Read once: another thread could change the memory between the checks and the use.
  const RECT rect = *suggested;
  // The screen's bounds also cover the gaps between monitors of different sizes.
  if (!OnScreen(rect, VirtualScreen()) || MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) == nullptr) return std::nullopt;
  return rect;
}

}  // namespace kv::host
