#pragma once
// The one pixel format of the engine: 32 bits per pixel, premultiplied alpha, stored as
// little-endian uint32 0xAARRGGBB (bytes B, G, R, A in memory), rows top-down, stride in
// pixels. It is what a top-down 32-bit GDI DIB section expects, so a frame is presented
// without conversion. Sizes are physical pixels.
//
// PixelBuffer owns its pixels; PixelView borrows someone else's and must not outlive them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct PixelView {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // in pixels, >= width

  uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
  uint32_t& At(int x, int y) const { return Row(y)[x]; }
  bool Empty() const { return width <= 0 || height <= 0; }
};

struct ConstPixelView {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  ConstPixelView() = default;
  ConstPixelView(const uint32_t* p, int w, int h, int s) : pixels(p), width(w), height(h), stride(s) {}
  ConstPixelView(PixelView v) : pixels(v.pixels), width(v.width), height(v.height), stride(v.stride) {}
  const uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
  uint32_t At(int x, int y) const { return Row(y)[x]; }
};

class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(int width, int height, uint32_t fill = 0)
      : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
        pixels_(static_cast<size_t>(width_) * height_, fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  PixelView view() { return {pixels_.data(), width_, height_, width_}; }
  ConstPixelView view() const { return {pixels_.data(), width_, height_, width_}; }
  uint32_t* data() { return pixels_.data(); }
  const uint32_t* data() const { return pixels_.data(); }
  size_t ByteSize() const { return pixels_.size() * sizeof(uint32_t); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace kv
