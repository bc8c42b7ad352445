#pragma once
// The user's choice in Windows' settings to show animations or not.

namespace kv::win32 {

// True when the user turned the system's animations off (transitions should jump to their
// end states). False when they are on, or when the system does not say.
bool SystemAnimationsOff();

}  // namespace kv::win32
