#pragma once
// Input as the toolkit sees it, already in logical pixels. The embedding (Win32 view,
// headless driver, tests) translates its own events into these.

namespace kv::ui {

enum class Key { Tab, Enter, Space, Escape, PageUp, PageDown, Home, End, Up, Down, Left, Right, Other };

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

enum class Cursor { Arrow, Hand };

// One notch of a mouse wheel scrolls this far.
inline constexpr float kWheelNotch = 60.0f;

}  // namespace kv::ui
