#include "engine/motion_setting.h"

#include <windows.h>

namespace kv::win32 {

bool SystemAnimationsOff() {
  // SPI_GETCLIENTAREAANIMATION (Windows Vista and later) answers "Show animations in
  // Windows". Where the call fails (an older Wine may not know the parameter) animations
  // stay on: motion is the toolkit's default look.
  BOOL enabled = TRUE;
  if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &enabled, 0)) return false;
  return enabled == FALSE;
}

}  // namespace kv::win32
