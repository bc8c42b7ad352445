#include "tools/assetgen/kestrel_mark.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/fill.h"
#include "tools/assetgen/outline.h"

namespace kv::assetgen {

namespace {

struct Style {
  float margin;     // tile inset, design units
  float radius;     // tile corner radius, design units
  float lean;       // forward skew of the letter
  float bold;       // 0 = the 256 px drawing, 1 = the boldest small-size drawing
  bool notches;     // primary-feather cuts in the wing
  bool flat_tile;   // a gradient on a 16 px tile only muddies it
};

Style style_for(int size) {
  if (size <= 24) return {0, 44, 0.0f, 1.0f, false, true};
  if (size <= 48) return {4, 50, 0.10f, 0.6f, false, false};
  return {8, 54, 0.14f, 0.0f, true, false};
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

Pt bezier(Pt a, Pt c1, Pt c2, Pt b, float t) {
  const float u = 1 - t;
  const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
  return {w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * b.x, w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * b.y};
}

Pt towards(Pt a, Pt b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// The wing: a blade from the stem up to a pointed tip, its trailing (lower) edge optionally
// cut into three primaries. Leading edge U and trailing edge L run base -> tip.
Contour wing(const Style& s, float stem_right) {
  const float thick = lerp(0.0f, 10.0f, s.bold);
  const Pt ub{stem_right - 8, 118 - thick * 0.5f}, uc1{146, 108}, uc2{178, 74}, tip{210, 48};
  const Pt lb{stem_right - 8, 164 + thick * 0.5f}, lc1{150, 150 + thick}, lc2{196, 98 + thick},
      ltip = tip;
  constexpr int n = 48;
  Contour k;
  for (int i = 0; i <= n; ++i) k.push_back(bezier(ub, uc1, uc2, tip, static_cast<float>(i) / n));
  // Back along the trailing edge from the tip to the base.
  const std::vector<float> cuts = s.notches ? std::vector<float>{0.74f, 0.52f, 0.30f}
                                            : std::vector<float>{};
  std::size_t next = 0;
  for (int i = n - 1; i >= 0; --i) {
    const float t = static_cast<float>(i) / n;
    if (next < cuts.size() && t <= cuts[next]) {
      // A V cut: in towards the leading edge, out again a little further back, so each
      // feather tip points down and back like a primary.
      const float c = cuts[next++];
      const Pt at = bezier(lb, lc1, lc2, ltip, c);
      const Pt opposite = bezier(ub, uc1, uc2, tip, c + 0.05f);
      k.push_back(at);
      k.push_back(towards(at, opposite, 0.30f));
      continue;
    }
    k.push_back(bezier(lb, lc1, lc2, ltip, t));
  }
  return k;
}

Sheet draw(int size, const Style& s) {
  Sheet sheet(size, size);
  const float u = static_cast<float>(size) / 256.0f;  // pixels per design unit
  auto scaled = [u](Outline o) {
    Outline out;
    for (const Contour& k : o.contours()) {
      Contour c;
      for (Pt p : k) c.push_back({p.x * u, p.y * u});
      out.polygon(c);
    }
    return out;
  };

  Outline tile;
  tile.rounded_rect(s.margin, s.margin, 256 - 2 * s.margin, 256 - 2 * s.margin, s.radius);
  const Colour red = from_argb(kBrandRed);
  if (s.flat_tile) {
    fill(sheet, scaled(tile), red);
  } else {
    fill(sheet, scaled(tile),
         linear({0, s.margin * u}, {0, (256 - s.margin) * u},
                {{0.0f, from_argb(0xFFE8403A)}, {0.55f, red}, {1.0f, from_argb(0xFFB81C22)}}));
  }

  // Stem, snapped to whole pixels where there is no lean.
  float stem_left = lerp(68, 58, s.bold);
  float stem_right = lerp(106, 108, s.bold);
  if (s.lean == 0.0f) {
    stem_left = std::round(stem_left * u) / u;
    stem_right = std::round(stem_right * u) / u;
  }
  const float top = lerp(54, 48, s.bold), bottom = lerp(202, 208, s.bold);
  Outline letter;
  letter.rect(stem_left, top, stem_right - stem_left, bottom - top);
  letter.polygon(wing(s, stem_right));
  // Tail: the lower leg, leaving the wing's root and ending square on the baseline.
  const float leg = lerp(38, 50, s.bold);
  letter.polygon({{stem_right - 6, 150}, {stem_right + 20, 128}, {214, bottom},
                  {214 - leg * 1.25f, bottom}});
  letter.skew_x(s.lean, 128);
  fill(sheet, scaled(letter), from_argb(0xFFFFFFFF));
  return sheet;
}

}  // namespace

Sheet draw_kestrel_mark(int size) { return draw(size, style_for(size)); }

}  // namespace kv::assetgen
