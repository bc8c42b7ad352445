#pragma once
// The displays as the system reports them. Coordinates are physical pixels of the virtual
// screen as long as the process is per-monitor DPI aware (the host's manifest says so); a
// DPI-unaware process would get the system's scaled figures instead.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace kv::extensions {

struct DisplayInfo {
  int id = 0;        // position in the system's enumeration, stable while nothing changes
  std::string name;  // the device name, e.g. "\\.\DISPLAY1", UTF-8
  RECT bounds{};
  RECT work_area{};           // without the taskbar and docked bars
  double scale_factor = 1.0;  // DPI / 96
  bool primary = false;
};

std::vector<DisplayInfo> ListDisplays();

// The display that holds most of `window` (the nearest one when it is on none).
std::optional<RECT> WorkAreaForWindow(HWND window);

std::optional<POINT> CursorPosition();

}  // namespace kv::extensions
