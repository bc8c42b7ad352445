#pragma once
// Channel arithmetic on the engine's pixel format (pixel_buffer.h: premultiplied
// 0xAARRGGBB). All inputs are 8-bit channel values 0..255 unless said otherwise; the
// two-lane tricks keep R,B and A,G in 16-bit lanes of one 32-bit word.
#include <cstdint>

#include "portable/raster/color.h"

namespace kv {

// a * b / 255 rounded to nearest, exact for a, b in 0..255.
constexpr uint32_t Mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// A pixel spread over four 16-bit lanes (0x00AA00GG00RR00BB), so one 64-bit multiply
// scales all channels at once without carries between them.
constexpr uint64_t kLaneMask = 0x00FF00FF00FF00FFull;
constexpr uint64_t Spread(uint32_t p) {
  return (uint64_t{p} & 0x00FF00FFu) | ((uint64_t{p} & 0xFF00FF00u) << 24);
}
// Inverse of Spread for lanes holding 0..255.
constexpr uint32_t Gather(uint64_t e) {
  return static_cast<uint32_t>(e & 0x00FF00FFu) | static_cast<uint32_t>((e >> 24) & 0xFF00FF00u);
}

// Every channel of premultiplied `p` times a / 255, rounded as Mul255; a in 0..255.
constexpr uint32_t ScalePixel(uint32_t p, uint32_t a) {
  uint64_t e = Spread(p) * a + 0x0080008000800080ull;
  return Gather(((e + ((e >> 8) & kLaneMask)) >> 8) & kLaneMask);
}

// Source over destination, both premultiplied. A valid premultiplied source (no channel
// above its alpha) never overflows a channel.
constexpr uint32_t SourceOver(uint32_t dst, uint32_t src) {
  return src + ScalePixel(dst, 255u - (src >> 24));
}

// Straight-alpha colour to a premultiplied pixel.
constexpr uint32_t Premultiply(Color c) {
  uint32_t a = c.a();
  return (a << 24) | (Mul255(c.r(), a) << 16) | (Mul255(c.g(), a) << 8) | Mul255(c.b(), a);
}

// Premultiplied pixel back to straight alpha (channels rounded, clamped to 255); a fully
// transparent pixel becomes 0.
constexpr Color Unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 0) return Color{0};
  auto un = [a](uint32_t c) {
    uint32_t v = (c * 255 + a / 2) / a;
    return v > 255 ? 255u : v;
  };
  return Color::FromArgb(uint8_t(a), uint8_t(un((p >> 16) & 255)), uint8_t(un((p >> 8) & 255)),
                         uint8_t(un(p & 255)));
}

// p + (q - p) * w / 256 per lane of spread pixels, w in 0..256 (bilinear weights),
// truncated.
constexpr uint64_t LerpSpread(uint64_t p, uint64_t q, uint32_t w) {
  return ((p * (256 - w) + q * w) >> 8) & kLaneMask;
}
constexpr uint32_t LerpPixel(uint32_t p, uint32_t q, uint32_t w) { return Gather(LerpSpread(Spread(p), Spread(q), w)); }

}  // namespace kv
