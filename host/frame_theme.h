#pragma once
// The top-level window's frame follows the user's light/dark app setting.
#include <windows.h>

namespace kv::host {

// DwmSetWindowAttribute's shape.
using WindowAttributeWriter = HRESULT(WINAPI*)(HWND window, DWORD attribute, LPCVOID value, DWORD size);

// Reads HKCU "Software\Microsoft\Windows\CurrentVersion\Themes\Personalize"
// "AppsUseLightTheme" and sets the window's dark-frame attribute to (value == 0). A missing
// or unreadable value leaves the frame as it is.
void ApplyFrameTheme(HWND window);

// The same through `write`: DwmSetWindowAttribute as looked up in dwmapi, or null where the
// system has none, which leaves the frame alone.
void ApplyFrameTheme(HWND window, WindowAttributeWriter write);

// Where ApplyFrameTheme(window) writes the attribute. Tests install a recorder, since the
// attribute cannot be read back under Wine 8: its DwmSetWindowAttribute stores nothing and
// reports success, its DwmGetWindowAttribute answers E_NOTIMPL. Null restores
// DwmSetWindowAttribute.
void SetWindowAttributeWriter(WindowAttributeWriter writer);

}  // namespace kv::host
