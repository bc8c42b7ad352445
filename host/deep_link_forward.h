#pragma once
// The hand-over of this launch's deep link to a running instance's window. The app-links
// component owns how the link travels; it installs its forward operation here when the
// host registers it. Without one, nothing is forwarded.
#include <windows.h>

namespace kv::host {

// Passes this process's link to `running_window`; true when it was handed over.
using DeepLinkForwarder = bool (*)(HWND running_window);

// Null removes the forwarder.
void SetDeepLinkForwarder(DeepLinkForwarder forwarder);

// Runs the installed forwarder; false when none is installed.
bool ForwardDeepLink(HWND running_window);

}  // namespace kv::host
