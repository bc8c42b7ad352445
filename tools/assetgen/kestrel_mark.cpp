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
  float grow;       // letter scale about the tile centre; small tiles have less room to spare
  float bold;       // 0 = the 256 px drawing, 1 = the boldest small-size drawing
  bool notches;     // primary-feather cuts in the wing
  bool flat_tile;   // a gradient on a 16 px tile only muddies it
};

Style style_for(int size) {
  if (size <= 24) return {0, 44, 0.0f, 1.12f, 1.0f, false, true};
  if (size <= 48) return {4, 50, 0.10f, 1.06f, 0.6f, false, false};
  return {8, 54, 0.14f, 1.0f, 0.0f, true, false};
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

Pt bezier(Pt a, Pt c1, Pt c2, Pt b, float t) {
  const float u = 1 - t;
  const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
  return {w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * b.x, w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * b.y};
}

Pt towards(Pt a, Pt b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// The wing: a blade from the stem up to a pointed tip. Where there is room it is split into
// three stacked primaries, separated by thin slits and each shorter than the one above, so the
// arm reads as a swept wing. Leading edge U and trailing edge L run base -> tip.
std::vector<Contour> wing(const Style& s) {
  const float thick = lerp(0.0f, 12.0f, s.bold);
  // Bolder drawings thicken the wing on its leading side only, keeping the notch between
  // wing and tail open at 16 px.
  const Pt ub{100, 112 - thick}, uc1{136, 100 - thick}, uc2{176, 66 - thick * 0.5f}, tip{216, 40};
  const Pt lb{100, 168}, lc1{156, 156 - thick * 0.5f}, lc2{204, 104 - thick * 0.5f};
  auto across = [&](float t, float f) {  // f 0 = leading edge, 1 = trailing edge
    return towards(bezier(ub, uc1, uc2, tip, t), bezier(lb, lc1, lc2, tip, t), f);
  };
  constexpr int n = 64;
  struct Feather {
    float upper, lower, end;  // share of the blade's depth, and how far out it reaches
  };
  const std::vector<Feather> feathers =
      s.notches ? std::vector<Feather>{{0.0f, 0.46f, 1.0f}, {0.52f, 0.76f, 0.84f},
                                       {0.82f, 1.0f, 0.68f}}
                : std::vector<Feather>{{0.0f, 1.0f, 1.0f}};
  std::vector<Contour> out;
  for (const Feather& f : feathers) {
    Contour k;
    // Near the stem the feathers are one solid root; the slits open from a third of the way.
    auto upper = [&](float t) { return f.upper * std::clamp((t - 0.18f) / 0.15f, 0.0f, 1.0f); };
    auto lower = [&](float t) {
      // Each feather narrows to a point at its end, its lower edge sweeping up to the upper.
      const float taper = std::clamp((t / f.end - 0.62f) / 0.38f, 0.0f, 1.0f);
      const float ease = taper * taper * (3 - 2 * taper);
      return f.lower + (upper(t) - f.lower) * ease;
    };
    for (int i = 0; i <= n; ++i) {
      const float t = f.end * static_cast<float>(i) / n;
      k.push_back(across(t, upper(t)));
    }
    for (int i = n - 1; i >= 0; --i) {
      const float t = f.end * static_cast<float>(i) / n;
      k.push_back(across(t, lower(t)));
    }
    out.push_back(k);
  }
  return out;
}

Sheet draw(int size, const Style& s) {
  Sheet sheet(size, size);
  const float u = static_cast<float>(size) / 256.0f;  // pixels per design unit
  auto to_pixels = [u](const Outline& o, float grow) {
    Outline out;
    for (const Contour& k : o.contours()) {
      Contour c;
      for (Pt p : k) c.push_back({((p.x - 128) * grow + 128) * u, ((p.y - 128) * grow + 128) * u});
      out.polygon(c);
    }
    return out;
  };

  Outline tile;
  tile.rounded_rect(s.margin, s.margin, 256 - 2 * s.margin, 256 - 2 * s.margin, s.radius);
  const Colour red = from_argb(kBrandRed);
  if (s.flat_tile) {
    fill(sheet, to_pixels(tile, 1), red);
  } else {
    fill(sheet, to_pixels(tile, 1),
         linear({0, s.margin * u}, {0, (256 - s.margin) * u},
                {{0.0f, from_argb(0xFFE8403A)}, {0.55f, red}, {1.0f, from_argb(0xFFB81C22)}}));
  }

  float stem_left = lerp(66, 58, s.bold), stem_right = lerp(108, 110, s.bold);
  const float top = lerp(52, 46, s.bold), bottom = lerp(204, 210, s.bold);
  if (s.lean == 0.0f) {
    // Whole-pixel stem edges after the letter's growth, so a 16 px stem is solid.
    auto snap = [&](float x) {
      const float px = std::round(((x - 128) * s.grow + 128) * u);
      return (px / u - 128) / s.grow + 128;
    };
    stem_left = snap(stem_left);
    stem_right = snap(stem_right);
  }
  Outline letter;
  // The stem's top is cut rising forward where there is room for the detail.
  const float cut = s.lean > 0 ? 10.0f : 0.0f;
  letter.polygon({{stem_left, top + cut}, {stem_right, top}, {stem_right, bottom},
                  {stem_left, bottom}});
  for (const Contour& k : wing(s)) letter.polygon(k);
  // Tail: the lower leg, leaving the wing's root and ending square on the baseline.
  const float leg = lerp(40, 48, s.bold), drop = lerp(0, 10, s.bold);
  letter.polygon({{stem_right - 4, 160 + drop}, {stem_right + 30, 134 + drop}, {218, bottom},
                  {218 - leg * 1.3f, bottom}});
  letter.skew_x(s.lean, 128);
  fill(sheet, to_pixels(letter, s.grow), from_argb(0xFFFFFFFF));
  return sheet;
}

}  // namespace

Sheet draw_kestrel_mark(int size) { return draw(size, style_for(size)); }

}  // namespace kv::assetgen
