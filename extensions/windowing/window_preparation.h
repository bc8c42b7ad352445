#pragma once
// What the UI asks of its top-level window: options applied once the window is ready,
// showing and focusing it.
#include <windows.h>

#include <optional>
#include <string>

#include "extensions/windowing/minimum_size.h"
#include "extensions/windowing/work_area.h"

namespace kv::extensions {

// Sizes are logical pixels; an absent option is left as it is.
struct WindowOptions {
  std::optional<SIZE> size;
  bool centre = false;
  std::optional<SIZE> minimum_size;
  std::optional<std::wstring> title;
};

// Brings `window` into its normal state, then applies the options in this order: size
// (× the window's DPI ÷ 96, truncated, then cut to the work area `work_area` gives for the
// window), centring in that work area (a window still larger than it, centring alone
// asked for, is cut to it too), minimum size (kept in `minimum` for WM_GETMINMAXINFO),
// title. Leaves visibility as it was. False when `window` is not a window, the work area
// is unknown when size or centring is asked for, or a step fails.
//
// Full-screen is not a state of this program's window: nothing makes it borderless over
// a monitor, so there is nothing to leave.
bool PrepareWindow(HWND window, const WindowOptions& options, WorkAreaLookup work_area, MinimumSize& minimum);

// Makes `window` visible, restoring it first when minimised; activates it and makes it
// the foreground window unless `inactive`.
bool ShowTopLevelWindow(HWND window, bool inactive);

// Makes `window` the foreground window and gives `view` (its content) the keyboard focus.
bool FocusTopLevelWindow(HWND window, HWND view);

}  // namespace kv::extensions
