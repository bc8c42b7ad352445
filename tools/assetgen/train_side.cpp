// The train: a long streamlined set in side view, silver body catching the moonlight on its
// roof, a band of warm-lit windows, the brand-red stripe along the skirt, and the headlight
// with its beam reaching ahead along the rail.
#include <algorithm>

#include "tools/assetgen/fill.h"
#include "tools/assetgen/kestrel_mark.h"
#include "tools/assetgen/scene_layers.h"

namespace kv::assetgen {

namespace {

constexpr float kCarLength = 720;
constexpr float kNoseStart = 1660;  // where the roof starts to fall towards the nose

Outline body_outline(const SceneLayout& at) {
  const float top = at.body_top, bottom = at.body_bottom, nose = at.nose_x;
  Outline o;
  o.move_to({-20, top + 4});
  o.quad_to({-20, top}, {0, top});
  o.line_to({kNoseStart, top});
  o.cubic_to({kNoseStart + 130, top}, {nose - 40, top + 40}, {nose - 6, bottom - 34});
  o.quad_to({nose + 4, bottom - 12}, {nose - 20, bottom});
  o.line_to({-20, bottom});
  return o.close();
}

void draw_windows(Sheet& sheet, const SceneLayout& at) {
  const float band_top = at.body_top + 30, band_h = 30;
  Outline band;
  band.rect(-20, band_top - 2, kNoseStart + 40, band_h + 4);
  fill(sheet, band, from_argb(0xFF090C12));
  const Paint warm = linear({0, band_top}, {0, band_top + band_h},
                            {{0.0f, from_argb(0xFFFFE7B8)}, {1.0f, from_argb(0xFFF0A85A)}});
  for (float car = -kCarLength + 1660 - 3 * kCarLength; car < kNoseStart; car += kCarLength) {
    for (float x = car + 70; x < car + kCarLength - 60; x += 74) {
      if (x < -60 || x + 54 > kNoseStart + 10) continue;
      Outline win;
      win.rounded_rect(x, band_top, 54, band_h, 5);
      fill(sheet, win, warm);
    }
  }
  // Interior light spilling onto the body around the band.
  Outline spill;
  spill.rect(-20, band_top - 24, kNoseStart + 30, band_h + 48);
  fill(sheet, spill,
       linear({0, band_top - 24}, {0, band_top + band_h + 24},
              {{0.0f, from_argb(0x00FFB060)}, {0.5f, from_argb(0x1CFFB060)},
               {1.0f, from_argb(0x00FFB060)}}),
       Blend::add);
}

void draw_joints_and_doors(Sheet& sheet, const SceneLayout& at) {
  for (float car = kNoseStart - kCarLength; car > -kCarLength; car -= kCarLength) {
    Outline gap;
    gap.rect(car - 4, at.body_top + 6, 8, at.body_bottom - at.body_top - 6);
    fill(sheet, gap, from_argb(0xFF07090D));
    for (float door : {car + 30.0f, car + kCarLength - 50.0f}) {
      Outline d;
      d.rounded_rect(door, at.body_top + 24, 26, at.body_bottom - at.body_top - 34, 4);
      fill(sheet, d, from_argb(0x50000000));
      Outline pane;
      pane.rounded_rect(door + 6, at.body_top + 32, 14, 26, 3);
      fill(sheet, pane, from_argb(0xC0F6C27C));
    }
  }
}

void draw_running_gear(Sheet& sheet, const SceneLayout& at) {
  const float y = at.rail_top - 13;
  for (float car = kNoseStart - kCarLength; car > -kCarLength - 200; car -= kCarLength) {
    for (float bogie : {car + 110.0f, car + kCarLength - 110.0f}) {
      if (bogie > kNoseStart + 60) continue;
      Outline frame;
      frame.rounded_rect(bogie - 62, at.body_bottom - 4, 124, 14, 5);
      fill(sheet, frame, from_argb(0xFF0B0E14));
      for (float dx : {-34.0f, 34.0f}) {
        Outline wheel;
        wheel.ellipse(bogie + dx, y, 13, 13);
        fill(sheet, wheel, from_argb(0xFF12161E));
        Outline hub;
        hub.ellipse(bogie + dx, y, 4, 4);
        fill(sheet, hub, from_argb(0xFF3A404C));
      }
    }
  }
}

void draw_cab(Sheet& sheet, const SceneLayout& at) {
  // Windscreen: a dark glass wedge following the nose, with a cool reflection.
  Outline glass;
  glass.move_to({kNoseStart + 30, at.body_top + 26});
  glass.cubic_to({kNoseStart + 130, at.body_top + 26}, {at.nose_x - 110, at.body_top + 40},
                 {at.nose_x - 62, at.body_top + 64});
  glass.line_to({kNoseStart + 70, at.body_top + 64});
  glass.close();
  fill(sheet, glass,
       linear({kNoseStart + 30, at.body_top + 26}, {at.nose_x - 60, at.body_top + 64},
              {{0.0f, from_argb(0xFF0A0E16)}, {0.55f, from_argb(0xFF1C2A40)},
               {1.0f, from_argb(0xFF0A0E16)}}));
  // The brand stripe along the skirt, rising into the nose.
  Outline stripe;
  stripe.move_to({-20, at.body_bottom - 30});
  stripe.line_to({kNoseStart + 40, at.body_bottom - 30});
  stripe.cubic_to({kNoseStart + 160, at.body_bottom - 30}, {at.nose_x - 80, at.body_bottom - 44},
                  {at.nose_x - 8, at.body_bottom - 40});
  stripe.line_to({at.nose_x - 4, at.body_bottom - 28});
  stripe.cubic_to({at.nose_x - 80, at.body_bottom - 30}, {kNoseStart + 160, at.body_bottom - 18},
                  {kNoseStart + 40, at.body_bottom - 18});
  stripe.line_to({-20, at.body_bottom - 18});
  stripe.close();
  fill(sheet, stripe,
       linear({0, at.body_bottom - 30}, {0, at.body_bottom - 18},
              {{0.0f, from_argb(0xFFF0383A)}, {1.0f, from_argb(0xFFB01A20)}}));
}

void draw_headlight(Sheet& sheet, const SceneLayout& at) {
  const Pt lamp{at.nose_x - 22, at.body_bottom - 16};
  const float w = static_cast<float>(sheet.width());
  // Beam: a widening cone along the track, fading with distance.
  Outline beam;
  beam.polygon({{lamp.x, lamp.y - 5}, {w + 20, lamp.y - 90}, {w + 20, at.rail_top + 70},
                {lamp.x, lamp.y + 6}});
  fill(sheet, beam,
       linear(lamp, {w + 20, lamp.y},
              {{0.0f, from_argb(0x70FFF4DC)}, {0.5f, from_argb(0x26FFF4DC)},
               {1.0f, from_argb(0x08FFF4DC)}}),
       Blend::add);
  // Pool of light on the ballast ahead.
  Outline pool;
  pool.ellipse(lamp.x + 260, at.rail_top + 6, 320, 26);
  fill(sheet, pool,
       radial({lamp.x + 200, at.rail_top + 4}, 380, 26,
              {{0.0f, from_argb(0x50FFE9C4)}, {1.0f, from_argb(0x00FFE9C4)}}),
       Blend::add);
  Outline glow;
  glow.ellipse(lamp.x, lamp.y, 120, 120);
  fill(sheet, glow,
       radial(lamp, 120, 120,
              {{0.0f, from_argb(0xD0FFFFFF)}, {0.12f, from_argb(0x70FFF2D8)},
               {1.0f, from_argb(0x00FFF2D8)}}),
       Blend::add);
  Outline core;
  core.ellipse(lamp.x, lamp.y, 9, 5);
  fill(sheet, core, from_argb(0xFFFFFFFF));
}

}  // namespace

void draw_train(Sheet& sheet, const SceneLayout& at) {
  draw_running_gear(sheet, at);
  const Outline body = body_outline(at);
  fill(sheet, body,
       linear({0, at.body_top}, {0, at.body_bottom},
              {{0.00f, from_argb(0xFFAAB3C2)},
               {0.07f, from_argb(0xFF5E6777)},
               {0.40f, from_argb(0xFF343B47)},
               {1.00f, from_argb(0xFF161A21)}}));
  draw_windows(sheet, at);
  draw_joints_and_doors(sheet, at);
  draw_cab(sheet, at);
  draw_headlight(sheet, at);
}

}  // namespace kv::assetgen
