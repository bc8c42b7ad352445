/*
 * Rewrites the build's Unix folder paths as Wine drive paths and derives the other locations from
 * them.
 */
#include "tests/e2e/dist_paths.h"

#include <filesystem>

namespace kv::e2e {

std::wstring WindowsPathOf(const char* unix_path) {
  // "/a/b" becomes Z:\a\b; without its leading slash it would be relative to the drive's current
  // folder.
  std::wstring path = L"Z:";
  // The build's paths are ASCII; a byte-wise widening is enough.
  for (const char* c = unix_path; *c != '\0'; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

std::wstring DistFolder() { return WindowsPathOf(KV_DIST_FOLDER); }

std::wstring DistProgram() { return DistFolder() + L"\\Kestrov-VPN.exe"; }

std::wstring ScreenshotPath(const wchar_t* name) {
  const std::wstring folder = WindowsPathOf(KV_SCREENSHOT_FOLDER);
  // Failure doesn't throw; the path is returned regardless.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder + L"\\" + name + L".png";
}

}  // namespace kv::e2e
