#pragma once
// The layout of every bitmap the program draws into or reads back: 32 bits a pixel
// (B, G, R and an unused byte, which GDI leaves undefined), rows from the top, as
// CreateDIBSection takes it. The engine's frames are laid out the same.
#include <windows.h>

namespace kv::win32 {

inline BITMAPINFO TopDownDibInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace kv::win32
