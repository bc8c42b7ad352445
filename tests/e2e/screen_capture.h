#pragma once
// A picture of the whole screen as the person at it would see it.
#include <string>

namespace kv::e2e {

// Writes the screen to `path` as PNG (8-bit RGB); false when it could not.
bool SaveScreenPng(const std::wstring& path);

}  // namespace kv::e2e
