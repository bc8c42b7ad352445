#pragma once
// Channel arithmetic on the engine's pixel format (pixel_buffer.h: premultiplied
// 0xAARRGGBB). All inputs are 8-bit channel values 0..255 unless said otherwise; the
// two-lane tricks keep R,B and A,G in 16-bit lanes of one 32-bit word.
#include <cstdint>

#include "engine/raster/color.h"

namespace kv {

// a * b / 255 rounded to nearest, exact for a, b in 0..255.
constexpr uint32_t Mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Every channel of premultiplied `p` times a / 255, rounded; a in 0..255.
constexpr uint32_t ScalePixel(uint32_t p, uint32_t a) {
  uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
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

// p + (q - p) * w / 256 per channel, w in 0..256 (bilinear filtering's weights).
constexpr uint32_t LerpPixel(uint32_t p, uint32_t q, uint32_t w) {
  uint32_t iw = 256 - w;
  uint32_t rb = (((p & 0x00FF00FFu) * iw + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  uint32_t ag = (((p >> 8) & 0x00FF00FFu) * iw + ((q >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

}  // namespace kv
