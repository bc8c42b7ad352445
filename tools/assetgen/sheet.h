// An off-screen picture the generator paints into.
//
// Pixels are float RGBA, premultiplied by alpha, in gamma-encoded sRGB, each channel 0..1,
// rows top to bottom. Blending happens in that encoded space: the pictures are authored by eye
// there, and it matches how the app composites them later.
#pragma once

#include <cstdint>
#include <vector>

namespace kv::assetgen {

// Straight (not premultiplied) colour, channels 0..1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

// 0xAARRGGBB, as the project writes its colours.
Colour from_argb(std::uint32_t argb);
Colour with_alpha(Colour c, float a);
Colour mix(Colour a, Colour b, float t);  // t 0..1, straight-alpha lerp

struct Premul {
  float r = 0, g = 0, b = 0, a = 0;
};

class Sheet {
 public:
  Sheet(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Premul& at(int x, int y) { return px_[static_cast<std::size_t>(y) * width_ + x]; }
  const Premul& at(int x, int y) const { return px_[static_cast<std::size_t>(y) * width_ + x]; }

  // Source-over and additive compositing of one straight colour at coverage 0..1.
  void blend_over(int x, int y, Colour c, float coverage);
  void blend_add(int x, int y, Colour c, float coverage);

  // 8-bit straight RGBA, for PNG.
  std::vector<std::uint8_t> to_rgba8() const;
  // 8-bit RGB of an opaque picture, with a fixed ±half-step dither so long sky gradients
  // do not band.
  std::vector<std::uint8_t> to_rgb8_dithered() const;

 private:
  int width_;
  int height_;
  std::vector<Premul> px_;
};

// `source` reduced to width x height (each at most the source's), every output pixel the
// area-weighted mean of the source pixels it covers: a picture drawn large keeps its fine
// detail (stars, wires) as partial coverage instead of losing or aliasing it.
Sheet reduce_by_area(const Sheet& source, int width, int height);

}  // namespace kv::assetgen
