#pragma once
// Window management, for the process's one top-level window:
//   "initialise"     → null
//   "waitUntilReady" {width, height, centre, minWidth, minHeight, title} → null, once the
//                    options are applied (sizes in logical pixels)
//   "show"           {inactive: bool} → null
//   "focus"          → null
namespace kv::contract::windowing {

inline constexpr const char* kChannel = "kestrov/windowing";
inline constexpr const char* kInitialise = "initialise";
inline constexpr const char* kWaitUntilReady = "waitUntilReady";
inline constexpr const char* kShow = "show";
inline constexpr const char* kFocus = "focus";

inline constexpr const char* kWidth = "width";
inline constexpr const char* kHeight = "height";
inline constexpr const char* kCentre = "centre";
inline constexpr const char* kMinWidth = "minWidth";
inline constexpr const char* kMinHeight = "minHeight";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kInactive = "inactive";

inline constexpr const char* kErrorNoWindow = "no-window";          // the view has no top-level window
inline constexpr const char* kErrorWindowFailed = "window-failed";  // the system refused a step

}  // namespace kv::contract::windowing
