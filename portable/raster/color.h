#pragma once
// Colours as the UI writes them: 32-bit ARGB, straight (not premultiplied) alpha,
// e.g. 0xFFD92328. Pixel buffers hold premultiplied values instead (pixel_buffer.h).
#include <cstdint>

namespace kv {

struct Color {
  uint32_t argb = 0;

  constexpr uint8_t a() const { return uint8_t(argb >> 24); }
  constexpr uint8_t r() const { return uint8_t(argb >> 16); }
  constexpr uint8_t g() const { return uint8_t(argb >> 8); }
  constexpr uint8_t b() const { return uint8_t(argb); }

  static constexpr Color FromArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return Color{(uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b};
  }
  // Same colour with alpha scaled by opacity in [0, 1].
  constexpr Color WithOpacity(float opacity) const {
    float o = opacity < 0 ? 0 : (opacity > 1 ? 1 : opacity);
    return Color{(argb & 0x00FFFFFFu) | (uint32_t(a() * o + 0.5f) << 24)};
  }
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace kv
