/*
 * Keeps one replaceable function pointer and calls it on request, answering false while it is
 * null.
 */
#include "host/deep_link_forward.h"

namespace kv::host {
namespace {
DeepLinkForwarder current = nullptr;  // main thread only
}

void SetDeepLinkForwarder(DeepLinkForwarder forwarder) { current = forwarder; }

bool ForwardDeepLink(HWND running_window) {
  return current != nullptr && current(running_window);
}

}  // namespace kv::host
