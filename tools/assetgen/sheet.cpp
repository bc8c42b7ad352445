/*
 * Keeps a picture as float pixels whose colour is already multiplied by alpha, blends paint into
 * it and converts it to bytes. The blend methods take plain colours and multiply on the way in;
 * to_rgba8 divides alpha out again. Shrinking averages the multiplied values, so transparent
 * pixels bleed no colour into the edges.
 */
#include "tools/assetgen/sheet.h"

#include <algorithm>
#include <cmath>

namespace kv::assetgen {

namespace {

std::uint8_t to_byte(float v) {
  // Clamped before the cast, which would wrap: 1.01 would round to 258 and be stored as 2.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// 4x4 ordered-dither threshold in -0.5..0.5 steps; deterministic, so regenerating gives
// identical bytes.
float bayer(int x, int y) {
  static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The added half centres the steps on zero (-0.469 to 0.469), so dithering leaves the average
  // brightness alone.
  return (static_cast<float>(m[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
}

}  // namespace

Colour from_argb(std::uint32_t argb) {
  return {static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(argb & 0xFF) / 255.0f,
          static_cast<float>((argb >> 24) & 0xFF) / 255.0f};
}

Colour with_alpha(Colour c, float a) {
  c.a = a;
  return c;
}

Colour mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Sheet::Sheet(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height) {}

void Sheet::blend_over(int x, int y, Colour c, float coverage) {
  // Alpha 0.5 at coverage 0.5 gives 0.25; white on an empty pixel then stores 0.25 in all four
  // channels.
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  Premul& d = at(x, y);
  d.r = c.r * a + d.r * (1 - a);
  d.g = c.g * a + d.g * (1 - a);
  d.b = c.b * a + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}

void Sheet::blend_add(int x, int y, Colour c, float coverage) {
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  Premul& d = at(x, y);
  // What is underneath is not dimmed, unlike in blend_over, so overlapping light builds up until
  // each channel stops at 1.
  d.r = std::min(1.0f, d.r + c.r * a);
  d.g = std::min(1.0f, d.g + c.g * a);
  d.b = std::min(1.0f, d.b + c.b * a);
  d.a = std::min(1.0f, d.a + a);
}

std::vector<std::uint8_t> Sheet::to_rgba8() const {
  std::vector<std::uint8_t> out;
  out.reserve(px_.size() * 4);
  for (const Premul& p : px_) {
    // Near-zero alpha yields black rather than a division by zero. A stored red of 0.25 at alpha
    // 0.25 comes back as 255.
    const float inv = p.a > 1e-6f ? 1.0f / p.a : 0.0f;
    out.push_back(to_byte(p.r * inv));
    out.push_back(to_byte(p.g * inv));
    out.push_back(to_byte(p.b * inv));
    out.push_back(to_byte(p.a));
  }
  return out;
}

std::vector<std::uint8_t> Sheet::to_rgb8_dithered() const {
  std::vector<std::uint8_t> out;
  out.reserve(px_.size() * 3);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Premul& p = at(x, y);
      // One offset serves all three channels, so greys stay grey. A level of 100.4 becomes 101 on
      // 6 of every 16 pixels and 100 on the rest.
      const float d = bayer(x, y) / 255.0f;
      out.push_back(to_byte(p.r + d));
      out.push_back(to_byte(p.g + d));
      out.push_back(to_byte(p.b + d));
    }
  }
  return out;
}

namespace {

// For each output cell of a `from` -> `to` reduction along one axis, the source cells it
// covers and how much of each (weights sum to 1).
struct Tap {
  int index;
  float weight;
};
std::vector<std::vector<Tap>> area_taps(int from, int to) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double begin = i * step, end = (i + 1) * step;
    // Going from 2400 to 2000 the step is 1.2, so output cell 0 takes cell 0 at weight 0.833 and
    // cell 1 at 0.167. The s < from test keeps a rounded-up end from reaching past the source.
    for (int s = static_cast<int>(begin); s < from && s < end; ++s) {
      const double overlap = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      if (overlap > 0) taps[static_cast<std::size_t>(i)].push_back({s, static_cast<float>(overlap / step)});
    }
  }
  return taps;
}

}  // namespace

Sheet reduce_by_area(const Sheet& source, int width, int height) {
  const auto columns = area_taps(source.width(), width);
  const auto rows = area_taps(source.height(), height);
  // Rows first, into a sheet of the output's width, then columns.
  Sheet narrow(width, source.height());
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < width; ++x) {
      Premul sum;
      for (const Tap& tap : columns[static_cast<std::size_t>(x)]) {
        const Premul& p = source.at(tap.index, y);
        sum.r += p.r * tap.weight, sum.g += p.g * tap.weight, sum.b += p.b * tap.weight, sum.a += p.a * tap.weight;
      }
      narrow.at(x, y) = sum;
    }
  }
  Sheet out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Premul sum;
      for (const Tap& tap : rows[static_cast<std::size_t>(y)]) {
        const Premul& p = narrow.at(x, tap.index);
        sum.r += p.r * tap.weight, sum.g += p.g * tap.weight, sum.b += p.b * tap.weight, sum.a += p.a * tap.weight;
      }
      out.at(x, y) = sum;
    }
  }
  return out;
}

}  // namespace kv::assetgen
