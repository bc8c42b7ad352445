#pragma once
// Where the end-to-end tests find the shipped folder and write what they keep.
#include <string>

namespace kv::e2e {

// A Unix path as the Wine prefix sees it: drive Z: is the root.
std::wstring WindowsPathOf(const char* unix_path);

// dist/Kestrov-VPN, as built by the `dist` target.
std::wstring DistFolder();
std::wstring DistProgram();  // its Kestrov-VPN.exe

// build/screenshots/<name>.png; the folder is made if needed.
std::wstring ScreenshotPath(const wchar_t* name);

}  // namespace kv::e2e
