#include "portable/raster/coverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv {
namespace {

// Pixel coordinates beyond this are off any target we can allocate; clamping keeps float to
// int conversions defined.
constexpr float kCoordLimit = 1 << 28;

float Overlap(float a0, float a1, float b0, float b1) {
  float v = std::min(a1, b1) - std::max(a0, b0);
  return v > 0 ? (v < 1 ? v : 1) : 0;
}

float FitRadius(float r) { return std::isfinite(r) && r > 0 ? r : 0; }

int ClampToInt(float v) { return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit)); }

uint8_t ToByte(float coverage) { return static_cast<uint8_t>(coverage * 255.0f + 0.5f); }

}  // namespace

IntRect Intersect(const IntRect& a, const IntRect& b) {
  IntRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  if (r.Empty()) return {};
  return r;
}

IntRect Union(const IntRect& a, const IntRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

IntRect Grown(const IntRect& r, int d) { return r.Empty() ? r : IntRect{r.x0 - d, r.y0 - d, r.x1 + d, r.y1 + d}; }

bool RoundedShape::IsPixelAlignedRect() const {
  return radii.IsZero() && left == std::floor(left) && top == std::floor(top) && right == std::floor(right) &&
         bottom == std::floor(bottom);
}

RoundedShape MakeRoundedShape(const Rect& rect, const CornerRadii& radii) {
  RoundedShape s;
  if (!(rect.width > 0 && rect.height > 0)) return s;
  s.left = rect.x;
  s.top = rect.y;
  s.right = rect.x + rect.width;
  s.bottom = rect.y + rect.height;
  CornerRadii r{FitRadius(radii.topLeft), FitRadius(radii.topRight), FitRadius(radii.bottomRight),
                FitRadius(radii.bottomLeft)};
  float w = s.right - s.left, h = s.bottom - s.top;
  float f = 1;
  auto limit = [&f](float side, float sum) {
    if (sum > side) f = std::min(f, side / sum);
  };
  limit(w, r.topLeft + r.topRight);
  limit(w, r.bottomLeft + r.bottomRight);
  limit(h, r.topLeft + r.bottomLeft);
  limit(h, r.topRight + r.bottomRight);
  s.radii = {r.topLeft * f, r.topRight * f, r.bottomRight * f, r.bottomLeft * f};
  return s;
}

IntRect PixelBounds(const RoundedShape& s) {
  if (s.Empty()) return {};
  IntRect r{ClampToInt(std::floor(s.left)), ClampToInt(std::floor(s.top)), ClampToInt(std::ceil(s.right)),
            ClampToInt(std::ceil(s.bottom))};
  if (r.Empty()) return {};
  return r;
}

PixelRun CoverRow(const RoundedShape& s, int y, int x0, int x1, uint8_t* out) {
  int n = x1 - x0;
  if (n <= 0) return {};
  float fy = static_cast<float>(y);
  float vy = Overlap(fy, fy + 1, s.top, s.bottom);
  if (vy <= 0) {
    std::memset(out, 0, static_cast<size_t>(n));
    return {};
  }
  float yc = fy + 0.5f;
  // Which corner, if any, bends each end of this row.
  float rl = 0, cyl = 0, rr = 0, cyr = 0;
  if (yc < s.top + s.radii.topLeft) {
    rl = s.radii.topLeft, cyl = s.top + rl;
  } else if (yc > s.bottom - s.radii.bottomLeft) {
    rl = s.radii.bottomLeft, cyl = s.bottom - rl;
  }
  if (yc < s.top + s.radii.topRight) {
    rr = s.radii.topRight, cyr = s.top + rr;
  } else if (yc > s.bottom - s.radii.bottomRight) {
    rr = s.radii.bottomRight, cyr = s.bottom - rr;
  }
  float cxl = s.left + rl, cxr = s.right - rr;

  // Pixels fully inside: whole pixel within the straight part, centre past the corners.
  PixelRun full;
  if (vy >= 1) {
    full.begin = std::max({x0, ClampToInt(std::ceil(s.left)), ClampToInt(std::ceil(cxl - 0.5f))});
    full.end = std::min({x1, ClampToInt(std::floor(s.right)), ClampToInt(std::floor(cxr - 0.5f)) + 1});
    if (full.begin >= full.end) full = {};
  }

  // Inside a corner, pixels whose centre lies well within the arc (by a pixel more than
  // the band where the distance decides) are fully covered by it, and those well beyond it
  // not at all: only the band between needs the distance. A large radius (a ripple's
  // circle) is then mostly spans, and every pixel still gets the value the distance gives.
  struct Band {
    float inner = -1, outer = 0;  // distances across from the arc's centre
  };
  auto band = [yc](float r, float cy) {
    const float dy = yc - cy;
    const float in = (r - 0.5f) * (r - 0.5f) - dy * dy;
    return Band{in > 0 ? std::sqrt(in) - 1 : -1, std::sqrt(std::max(0.0f, (r + 0.5f) * (r + 0.5f) - dy * dy)) + 1};
  };
  const Band bl = rl > 0 ? band(rl, cyl) : Band{}, br = rr > 0 ? band(rr, cyr) : Band{};
  auto arc = [](float c, float r, float across, float dy, const Band& b) {
    if (across <= b.inner) return c;
    if (across >= b.outer) return 0.0f;
    return std::min(c, std::clamp(r - std::hypot(across, dy) + 0.5f, 0.0f, 1.0f));
  };
  auto cover = [&](int x) -> uint8_t {
    float fx = static_cast<float>(x);
    float c = Overlap(fx, fx + 1, s.left, s.right) * vy;
    float xc = fx + 0.5f;
    if (rl > 0 && xc < cxl) {
      c = arc(c, rl, cxl - xc, yc - cyl, bl);
    } else if (rr > 0 && xc > cxr) {
      c = arc(c, rr, xc - cxr, yc - cyr, br);
    }
    return ToByte(c);
  };

  if (full.Empty()) {
    for (int x = x0; x < x1; ++x) out[x - x0] = cover(x);
    return {};
  }
  for (int x = x0; x < full.begin; ++x) out[x - x0] = cover(x);
  std::memset(out + (full.begin - x0), 255, static_cast<size_t>(full.end - full.begin));
  for (int x = full.end; x < x1; ++x) out[x - x0] = cover(x);
  return full;
}

}  // namespace kv
