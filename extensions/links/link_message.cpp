#include "extensions/links/link_message.h"

#include "extensions/support/uri_syntax.h"
#include "win32/message_memory.h"

namespace kv::extensions {

bool SendLink(HWND target, std::string_view link) {
  if (target == nullptr || link.empty() || link.size() > kMaxLinkBytes) return false;
  COPYDATASTRUCT message{};
  message.dwData = kLinkMessageTag;
  message.cbData = static_cast<DWORD>(link.size());
  // The system copies the bytes into the receiver; it never writes through this pointer.
  message.lpData = const_cast<char*>(link.data());
  DWORD_PTR answer = FALSE;
  // WM_COPYDATA must be sent, not posted: the data lives only for the call. The sender
  // has no window of its own to name in wParam, which the receiver does not use.
  const LRESULT sent = SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message), SMTO_ABORTIFHUNG,
                                           kLinkSendTimeoutMs, &answer);
  return sent != 0 && answer == TRUE;
}

std::optional<std::string> ReadLinkMessage(const COPYDATASTRUCT* message) {
  // The system copies a sent WM_COPYDATA into this process and refuses to post one; the
  // memory checks are for a pointer that came any other way.
  if (!win32::IsReadableMemory(message, sizeof *message) || message->dwData != kLinkMessageTag) return std::nullopt;
  if (message->lpData == nullptr || message->cbData == 0 || message->cbData > kMaxLinkBytes ||
      !win32::IsReadableMemory(message->lpData, message->cbData)) {
    return std::nullopt;
  }
  std::string link(static_cast<const char*>(message->lpData), message->cbData);
  if (!IsAbsoluteUri(link)) return std::nullopt;
  return link;
}

}  // namespace kv::extensions
