#pragma once
// Screen retrieval, in physical pixels of the virtual screen:
//   "displays"       → list of {id, name, x, y, width, height, workX, workY, workWidth,
//                      workHeight, scaleFactor}
//   "primaryDisplay" → one such map, or null
//   "cursorPosition" → {x, y}, or null
namespace kv::contract::displays {

inline constexpr const char* kChannel = "kestrov/displays";
inline constexpr const char* kDisplays = "displays";
inline constexpr const char* kPrimaryDisplay = "primaryDisplay";
inline constexpr const char* kCursorPosition = "cursorPosition";

inline constexpr const char* kId = "id";
inline constexpr const char* kName = "name";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kWidth = "width";
inline constexpr const char* kHeight = "height";
inline constexpr const char* kWorkX = "workX";
inline constexpr const char* kWorkY = "workY";
inline constexpr const char* kWorkWidth = "workWidth";
inline constexpr const char* kWorkHeight = "workHeight";
inline constexpr const char* kScaleFactor = "scaleFactor";

}  // namespace kv::contract::displays
