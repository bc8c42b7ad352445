/*
 * Copies the whole virtual screen, all monitors together, into a bitmap in memory, repacks its
 * pixels and streams them to a file as PNG. The file is opened only once the copy has succeeded,
 * so a failed capture leaves an earlier picture in place.
 */
#include "tests/e2e/screen_capture.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <stb/stb_image_write.h>

#include "win32/handle_owners.h"
#include "win32/top_down_dib.h"

namespace kv::e2e {
namespace {

using win32::ScreenDc;
using win32::UniqueBitmap;
using win32::UniqueMemoryDc;

// The encoder passes back the stream it was given as `file`. A failed write cannot be returned
// from here; it stays in the stream's state, which SaveScreenPng checks at the end.
void AppendToFile(void* file, void* data, int size) {
  static_cast<std::ofstream*>(file)->write(static_cast<const char*>(data), size);
}

}  // namespace

// Under Wine the screen DC reads the X root window, so other processes' windows are in it.
bool SaveScreenPng(const std::wstring& path) {
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  // The origin is negative when a monitor lies left of or above the primary one.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  if (width <= 0 || height <= 0) return false;

  const ScreenDc screen(nullptr);
  const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  BITMAPINFO info = win32::TopDownDibInfo(width, height);
  void* bits = nullptr;
  const UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!screen || !memory || !bitmap || bits == nullptr) return false;
  const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
  const bool copied = BitBlt(memory.get(), 0, 0, width, height, screen.get(), left, top, SRCCOPY) != FALSE;
  // A bitmap cannot be deleted while selected into a DC, and `bitmap` is destroyed before
  // `memory`.
  SelectObject(memory.get(), previous);
  if (!copied) return false;

  // BGRX to RGB.
  const auto* source = static_cast<const uint8_t*>(bits);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  // Four bytes become three: pixel 1 moves from bytes 4 to 6 into 3 to 5, reversed.
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    rgb[i * 3 + 0] = source[i * 4 + 2];
    rgb[i * 3 + 1] = source[i * 4 + 1];
    rgb[i * 3 + 2] = source[i * 4 + 0];
  }
  std::ofstream file{std::filesystem::path(path), std::ios::binary};
  if (!file) return false;
  return stbi_write_png_to_func(&AppendToFile, &file, width, height, 3, rgb.data(), width * 3) != 0 && file.good();
}

}  // namespace kv::e2e
