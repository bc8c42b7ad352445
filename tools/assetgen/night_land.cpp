// Land: two ranges of hills, a far city with lit windows and red beacons, the overhead-line
// masts on the far side of the track, the embankment with its rail, and calm dark ground in
// front, where the headline goes.
#include <cmath>
#include <vector>

#include "tools/assetgen/fill.h"
#include "tools/assetgen/kestrel_mark.h"
#include "tools/assetgen/scene_layers.h"

namespace kv::assetgen {

namespace {

// A ridge line: a few fixed sine waves of random phase, so it is smooth but not regular.
Outline ridge(float width, float base, float amplitude, float bottom, SeededRandom& random) {
  float phase[3], freq[3] = {1.3f, 3.1f, 7.7f}, amp[3] = {1.0f, 0.45f, 0.15f};
  for (float& p : phase) p = random.range(0, 6.2832f);
  std::vector<Pt> points;
  for (float x = -10; x <= width + 10; x += 8) {
    float y = 0;
    for (int i = 0; i < 3; ++i) y += amp[i] * std::sin(x / width * freq[i] * 6.2832f + phase[i]);
    points.push_back({x, base - amplitude * (0.5f + 0.35f * y)});
  }
  points.push_back({width + 10, bottom});
  points.push_back({-10, bottom});
  Outline o;
  o.polygon(points);
  return o;
}

void draw_city(Sheet& sheet, const SceneLayout& at, SeededRandom& random) {
  const Colour building = from_argb(0xFF121A2B);
  const Colour lit = from_argb(0xFFFFC877);
  float x = 260;
  while (x < 1640) {
    const float bw = random.range(28, 70);
    // Taller towers towards the middle of the city.
    const float centre = 1 - std::fabs((x - 950) / 700);
    const float bh = random.range(40, 100) + centre * centre * random.range(40, 170);
    Outline b;
    b.rect(x, at.horizon - bh, bw, bh + 40);
    fill(sheet, b, building);
    for (float wy = at.horizon - bh + 8; wy < at.horizon - 4; wy += 9) {
      for (float wx = x + 5; wx < x + bw - 6; wx += 8) {
        if (random.range(0, 1) > 0.16f) continue;
        Outline win;
        win.rect(wx, wy, 3, 4);
        fill(sheet, win, with_alpha(lit, random.range(0.35f, 0.85f)));
      }
    }
    if (bh > 170) {  // aviation beacon
      const Pt p{x + bw / 2, at.horizon - bh - 3};
      Outline glow;
      glow.ellipse(p.x, p.y, 12, 12);
      fill(sheet, glow,
           radial(p, 12, 12, {{0.0f, from_argb(0xAAFF3A30)}, {1.0f, from_argb(0x00FF3A30)}}),
           Blend::add);
      Outline dot;
      dot.ellipse(p.x, p.y, 2.2f, 2.2f);
      fill(sheet, dot, from_argb(kBrandRed));
    }
    x += bw + random.range(2, 14);
  }
}

void draw_masts(Sheet& sheet, const SceneLayout& at) {
  const Colour steel = from_argb(0xFF0C121D);
  const float wire_y = at.body_top - 52;
  for (float x = 120; x < static_cast<float>(sheet.width()); x += 330) {
    Outline m;
    m.rect(x, wire_y - 18, 7, at.rail_top - wire_y + 14);  // pole
    m.rect(x - 4, wire_y - 14, 64, 5);                      // cantilever
    m.polygon({{x + 7, wire_y + 12}, {x + 58, wire_y - 10}, {x + 58, wire_y - 7}, {x + 7, wire_y + 16}});
    fill(sheet, m, steel);
  }
  Outline wire;
  wire.rect(0, wire_y - 1, static_cast<float>(sheet.width()), 1.6f);
  wire.rect(0, wire_y + 26, static_cast<float>(sheet.width()), 1.2f);
  fill(sheet, wire, from_argb(0xFF1A2233));
}

}  // namespace

void draw_land(Sheet& sheet, const SceneLayout& at, SeededRandom& random) {
  const float w = static_cast<float>(sheet.width()), h = static_cast<float>(sheet.height());
  fill(sheet, ridge(w, at.horizon - 10, 90, at.horizon + 60, random), from_argb(0xFF17203A));
  draw_city(sheet, at, random);
  fill(sheet, ridge(w, at.horizon + 34, 50, at.rail_top, random), from_argb(0xFF0C1220));
  draw_masts(sheet, at);

  // Embankment and ground: a faint cool edge where the ballast catches the moon, then
  // darkening to almost black at the bottom.
  Outline ground;
  ground.rect(0, at.rail_top - 2, w, h - at.rail_top + 2);
  fill(sheet, ground,
       linear({0, at.rail_top}, {0, h},
              {{0.00f, from_argb(0xFF1A202C)},
               {0.06f, from_argb(0xFF0E121B)},
               {0.35f, from_argb(0xFF080B11)},
               {1.00f, from_argb(0xFF030407)}}));
  // The near track: dark until the headlight beam reaches it, then picking up its light.
  const float near_rail = at.rail_top + 46;
  Outline near;
  near.rect(0, near_rail, w, 3);
  near.rect(0, near_rail + 20, w, 4);
  fill(sheet, near,
       linear({0, 0}, {w, 0},
              {{0.0f, from_argb(0xFF10141C)}, {0.72f, from_argb(0xFF161B25)},
               {0.85f, from_argb(0xFF5A606C)}, {1.0f, from_argb(0xFF2E3440)}}));
  Outline rail;
  rail.rect(0, at.rail_top - 3, w, 4);
  fill(sheet, rail,
       linear({0, 0}, {w, 0},
              {{0.0f, from_argb(0xFF222834)}, {0.70f, from_argb(0xFF3A4250)},
               {0.81f, from_argb(0xFF9A9FA8)}, {1.0f, from_argb(0xFF4A505C)}}));
}

}  // namespace kv::assetgen
