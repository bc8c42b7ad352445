#include "host/dpi_change.h"

#include <algorithm>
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

std::optional<RECT> FitToScreen(const RECT& suggested, const RECT& screen) {
  // 64-bit: a hostile rectangle may span the whole int range.
  const int64_t width = int64_t{suggested.right} - suggested.left;
  const int64_t height = int64_t{suggested.bottom} - suggested.top;
  if (width <= 0 || height <= 0) return std::nullopt;
  if (suggested.right <= screen.left || suggested.left >= screen.right || suggested.bottom <= screen.top ||
      suggested.top >= screen.bottom) {
    return std::nullopt;
  }
  const int64_t fitted_width = std::min<int64_t>(width, int64_t{screen.right} - screen.left);
  const int64_t fitted_height = std::min<int64_t>(height, int64_t{screen.bottom} - screen.top);
  return RECT{suggested.left, suggested.top, static_cast<LONG>(suggested.left + fitted_width),
              static_cast<LONG>(suggested.top + fitted_height)};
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
  const std::optional<RECT> fitted = FitToScreen(*suggested, VirtualScreen());
  // The screen's bounds also cover the gaps between monitors of different sizes.
  if (!fitted || MonitorFromRect(&*fitted, MONITOR_DEFAULTTONULL) == nullptr) return std::nullopt;
  return fitted;
}

}  // namespace kv::host
