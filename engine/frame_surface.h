#pragma once
// Where the view's frames live: a 32-bit top-down DIB section at the client size, selected
// into a memory DC. Its bits are the engine's pixel format (premultiplied BGRA, rows
// top-down), so the program renders straight into them and a frame is presented with one
// BitBlt, without conversion.
#include <windows.h>

#include <cstdint>

#include "win32/handle_owners.h"

namespace kv::win32 {

class FrameSurface {
 public:
  FrameSurface() = default;
  ~FrameSurface() { Release(); }
  FrameSurface(const FrameSurface&) = delete;
  FrameSurface& operator=(const FrameSurface&) = delete;

  // Makes the surface `width` x `height` (contents undefined after a change). False when
  // the system refused; the surface is then empty.
  bool Resize(int width, int height);
  bool Empty() const { return bits_ == nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Rows are `width` pixels apart.
  uint32_t* bits() const { return bits_; }
  // Waits for GDI to finish with the bits before the CPU writes them.
  void BeginWriting() const { GdiFlush(); }
  // Copies `area` (clipped to the surface) to the same place of `target`.
  void Present(HDC target, const RECT& area) const;

 private:
  void Release();

  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  HGDIOBJ previous_ = nullptr;  // the DC's own bitmap, put back before ours is deleted
  uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kv::win32
