#pragma once
// How a second launch hands its link to the running window: one WM_COPYDATA message whose
// dwData is our tag and whose payload is the link as UTF-8 (no terminating NUL).
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv::extensions {

// "KVLK": tells our messages apart from anyone else's WM_COPYDATA.
inline constexpr ULONG_PTR kLinkMessageTag = 0x4B564C4B;
// Links longer than this are refused on both sides.
inline constexpr size_t kMaxLinkBytes = 8 * 1024;
// A hung receiver must not hold a second launch for long.
inline constexpr UINT kLinkSendTimeoutMs = 2000;

// Sends `link` to `target`; true when the receiver accepted it (answered TRUE).
bool SendLink(HWND target, std::string_view link);

// The link a WM_COPYDATA message carries, or nothing when it is not ours or not valid:
// wrong tag, no data, over kMaxLinkBytes, not well-formed UTF-8, not an absolute URI.
//
// WM_COPYDATA can come from any process on the desktop, and the sender cannot be
// trusted or even reliably identified; this check is the only safeguard, so everything
// a message carries is treated as hostile until it has passed.
std::optional<std::string> ReadLinkMessage(const COPYDATASTRUCT* message);

}  // namespace kv::extensions
