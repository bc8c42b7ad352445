// Sky: a deep blue gradient warming towards the horizon (the glow of a far city), stars that
// thin out towards the horizon, and a moon with a soft halo in the upper right.
#include <cmath>

#include "tools/assetgen/fill.h"
#include "tools/assetgen/scene_layers.h"

namespace kv::assetgen {

void draw_sky(Sheet& sheet, const SceneLayout& at, SeededRandom& random) {
  const float w = static_cast<float>(sheet.width()), h = static_cast<float>(sheet.height());
  Outline all;
  all.rect(0, 0, w, h);
  fill(sheet, all,
       linear({0, 0}, {0, at.horizon + 40},
              {{0.00f, from_argb(0xFF04070F)},
               {0.40f, from_argb(0xFF0A1326)},
               {0.75f, from_argb(0xFF16213A)},
               {0.92f, from_argb(0xFF2A2A42)},
               {1.00f, from_argb(0xFF3B2C3E)}}));
  // Horizon glow of the city, strongest behind the middle of the picture.
  fill(sheet, all,
       radial({w * 0.42f, at.horizon + 10}, w * 0.45f, 190,
              {{0.0f, from_argb(0x55C0603A)}, {1.0f, from_argb(0x00C0603A)}}),
       Blend::add);

  // A faint band of the galaxy across the upper left, with its own crowd of dim stars.
  const Pt band_from{w * 0.05f, h * 0.62f}, band_to{w * 0.75f, -h * 0.6f};
  const float bx = band_to.x - band_from.x, by = band_to.y - band_from.y;
  const float blen = std::sqrt(bx * bx + by * by);
  const Pt normal{-by / blen, bx / blen};
  const float half = 120;
  Outline band;
  band.polygon({{band_from.x - normal.x * half, band_from.y - normal.y * half},
                {band_to.x - normal.x * half, band_to.y - normal.y * half},
                {band_to.x + normal.x * half, band_to.y + normal.y * half},
                {band_from.x + normal.x * half, band_from.y + normal.y * half}});
  fill(sheet, band,
       linear({band_from.x - normal.x * half, band_from.y - normal.y * half},
              {band_from.x + normal.x * half, band_from.y + normal.y * half},
              {{0.0f, from_argb(0x00A0B4E0)}, {0.45f, from_argb(0x1CA0B4E0)},
               {0.55f, from_argb(0x1CA0B4E0)}, {1.0f, from_argb(0x00A0B4E0)}}),
       Blend::add);
  for (int i = 0; i < 420; ++i) {
    const float along = random.range(0, 1), off = (random.range(0, 1) + random.range(0, 1) - 1) * half;
    const float x = band_from.x + bx * along + normal.x * off;
    const float y = band_from.y + by * along + normal.y * off;
    if (y > at.horizon - 140 || y < 0) continue;
    Outline dust;
    dust.ellipse(x, y, 0.7f, 0.7f);
    fill(sheet, dust, with_alpha(from_argb(0xFFC8D6F5), random.range(0.2f, 0.6f)), Blend::add);
  }

  // Stars: more and brighter high up.
  for (int i = 0; i < 260; ++i) {
    const float x = random.range(0, w);
    const float y = std::pow(random.range(0, 1), 1.6f) * (at.horizon - 110);
    const float depth = 1 - y / at.horizon;
    const float r = random.range(0.6f, 1.5f) * (random.range(0, 1) < 0.06f ? 1.9f : 1.0f);
    const float bright = random.range(0.25f, 1.0f) * depth;
    const Colour tint = mix(from_argb(0xFFBFD4FF), from_argb(0xFFFFF1D6), random.range(0, 1));
    Outline star;
    star.ellipse(x, y, r, r);
    fill(sheet, star, with_alpha(tint, bright));
    if (r > 1.8f) {
      Outline glow;
      glow.ellipse(x, y, r * 6, r * 6);
      fill(sheet, glow,
           radial({x, y}, r * 6, r * 6,
                  {{0.0f, with_alpha(tint, 0.35f * bright)}, {1.0f, with_alpha(tint, 0)}}),
           Blend::add);
    }
  }

  // Moon with a wide, faint halo.
  const Pt moon{w * 0.655f, h * 0.17f};
  const float mr = 44;
  Outline halo;
  halo.ellipse(moon.x, moon.y, mr * 7, mr * 7);
  fill(sheet, halo,
       radial(moon, mr * 7, mr * 7,
              {{0.0f, from_argb(0x40BCD0F0)}, {0.25f, from_argb(0x18BCD0F0)},
               {1.0f, from_argb(0x00BCD0F0)}}),
       Blend::add);
  Outline disc;
  disc.ellipse(moon.x, moon.y, mr, mr);
  fill(sheet, disc,
       radial({moon.x - mr * 0.3f, moon.y - mr * 0.3f}, mr * 1.5f, mr * 1.5f,
              {{0.0f, from_argb(0xFFFBF7EA)}, {1.0f, from_argb(0xFFD9D3C2)}}));
  // Maria: a few soft grey patches.
  const struct { float dx, dy, rx, ry; } maria[] = {
      {-0.30f, -0.20f, 0.32f, 0.24f}, {0.22f, -0.05f, 0.22f, 0.28f}, {-0.05f, 0.35f, 0.26f, 0.18f},
      {0.35f, 0.38f, 0.12f, 0.10f}};
  for (const auto& m : maria) {
    Outline patch;
    patch.ellipse(moon.x + m.dx * mr, moon.y + m.dy * mr, m.rx * mr, m.ry * mr);
    fill(sheet, patch, from_argb(0x30807868));
  }
}

}  // namespace kv::assetgen
