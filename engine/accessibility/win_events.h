#pragma once
// MSAA's events (WinEvents) for what changed between two published trees, in the order they
// are raised: what left (a dialog's end, an announcement or tooltip hidden), what came (a
// dialog's start, an announcement or tooltip shown, an announcement's alert), then what
// changed (name, description, state, selection, children, place), each in tree order, and
// the focus last, once the client can find the focused node in the new tree.
#include <windows.h>

#include <vector>

#include "engine/accessibility/semantics_snapshot.h"

namespace kv::win32 {

struct WinEvent {
  DWORD event;
  LONG child;  // the node's id; CHILDID_SELF for the root (the client object itself)
  bool operator==(const WinEvent&) const = default;
};

// None for the first tree: nothing changed yet.
std::vector<WinEvent> WinEventsBetween(const SemanticsSnapshot& before, const SemanticsSnapshot& after);

}  // namespace kv::win32
