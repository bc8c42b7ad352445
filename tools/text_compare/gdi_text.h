#pragma once
// Text drawn by GDI in its antialiased grayscale quality into a 32-bit DIB section: the
// system renderer to compare our engine with. GDI runs the font's own hinting and puts
// every glyph on a whole pixel.
#include <windows.h>

#include <string>
#include <vector>

#include "portable/raster/pixel_buffer.h"
#include "win32/handle_owners.h"

namespace kv::tools {

// Font bytes made known to GDI for this process only (nothing is installed); removed again
// when the owner goes.
class PrivateFont {
 public:
  explicit PrivateFont(const std::vector<uint8_t>& bytes);
  ~PrivateFont();
  PrivateFont(const PrivateFont&) = delete;
  PrivateFont& operator=(const PrivateFont&) = delete;
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HANDLE handle_ = nullptr;
};

// A white top-down 32-bit bitmap with a memory DC drawing into it.
class GdiCanvas {
 public:
  GdiCanvas(int width, int height);
  explicit operator bool() const { return bits_ != nullptr; }
  // The bitmap's pixels (B, G, R, A bytes, as PixelBuffer's format); call Flush first.
  PixelView view() const { return {bits_, width_, height_, width_}; }
  void Flush() const;

  // `text` in black, `family` at `emPixels` physical pixels per em rounded to a whole
  // pixel (GDI's heights are whole), its pen at (x, baseline).
  bool DrawText(const std::wstring& text, const wchar_t* family, float emPixels, int x, int baseline);

 private:
  win32::UniqueMemoryDc dc_;
  win32::UniqueBitmap bitmap_;
  uint32_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace kv::tools
