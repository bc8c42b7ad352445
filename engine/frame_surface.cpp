/*
 * Keeps a bitmap and the memory DC it is selected into as one unit: Resize replaces both, Present
 * copies from them, and Release takes them apart in order.
 */
#include "engine/frame_surface.h"

#include <algorithm>

#include "win32/top_down_dib.h"

namespace kv::win32 {

bool FrameSurface::Resize(int width, int height) {
  if (width == width_ && height == height_ && !Empty()) return true;
  Release();
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info = TopDownDibInfo(width, height);
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!bitmap || !dc || bits == nullptr) return false;
  // The members take over only after every check; on an earlier failure the locals free what was
  // made and the surface stays empty from Release.
  previous_ = SelectObject(dc.get(), bitmap.get());
  dc_ = std::move(dc);
  bitmap_ = std::move(bitmap);
  bits_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

void FrameSurface::Present(HDC target, const RECT& area) const {
  if (Empty()) return;
  const LONG left = std::max<LONG>(area.left, 0), top = std::max<LONG>(area.top, 0);
  const LONG right = std::min<LONG>(area.right, width_), bottom = std::min<LONG>(area.bottom, height_);
  if (right <= left || bottom <= top) return;
  BitBlt(target, left, top, right - left, bottom - top, dc_.get(), left, top, SRCCOPY);
}

void FrameSurface::Release() {
  // DeleteObject fails on a bitmap that is still selected into a DC, so the selection is undone
  // first.
  if (dc_ && previous_) SelectObject(dc_.get(), previous_);
  previous_ = nullptr;
  dc_.reset();
  bitmap_.reset();
  bits_ = nullptr;
  width_ = 0;
  height_ = 0;
}

}  // namespace kv::win32
