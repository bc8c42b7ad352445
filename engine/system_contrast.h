#pragma once
// Whether the system's contrast theme (high contrast) is on, and its colours.
#include <windows.h>

#include <optional>

#include "boundary/kv_app_api.h"

namespace kv::win32 {

// Empty while the contrast theme is off (or the system will not say).
std::optional<KvAppSystemContrast> ReadSystemContrast();

// True for the messages that announce a change of it: WM_SETTINGCHANGE for
// SPI_SETHIGHCONTRAST, and WM_SYSCOLORCHANGE, which follows when its colours change.
bool AnnouncesSystemContrast(UINT message, WPARAM wparam);

}  // namespace kv::win32
