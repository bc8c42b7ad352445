// The train: a long streamlined set in side view, silver body catching the moonlight on its
// roof, a band of warm-lit windows, the brand-red stripe along the skirt, and the headlight
// with its beam reaching ahead along the rail.
#include <algorithm>

#include "tools/assetgen/fill.h"
#include "tools/assetgen/kestrel_mark.h"
#include "tools/assetgen/scene_layers.h"

namespace kv::assetgen {

namespace {

// Cars are counted back from nose_start in steps of this length, separately for windows, doors and
// bogies, so the three stay aligned only while they share it. Within a car the doors take 30 to 56
// and 670 to 696, and the windows lie between them, from 70 to 642.
constexpr float kCarLength = 720;

// Runs clockwise from the tail, which starts at x = -20 so that the set leaves the picture on the
// left without a visible end. The nose is a cubic down to bottom - 34 and a quadratic tucking
// under it. The control point at nose + 4 is not reached: the curve's foremost point is about nose
// - 3.
Outline body_outline(const SceneLayout& at) {
  const float top = at.body_top, bottom = at.body_bottom, nose = at.nose_x;
  Outline o;
  o.move_to({-20, top + 4});
  o.quad_to({-20, top}, {0, top});
  o.line_to({at.nose_start, top});
  o.cubic_to({at.nose_start + 130, top}, {nose - 40, top + 40}, {nose - 6, bottom - 34});
  o.quad_to({nose + 4, bottom - 12}, {nose - 20, bottom});
  o.line_to({-20, bottom});
  return o.close();
}

// The dark band is one strip along the whole set; draw_joints_and_doors cuts it into cars
// afterwards. It ends 62 below body_top, and the stripe in draw_cab begins 30 above body_bottom,
// so a body less than 92 tall would make them overlap.
void draw_windows(Sheet& sheet, const SceneLayout& at) {
  const float band_top = at.body_top + 30, band_h = 30;
  Outline band;
  band.rect(-20, band_top - 2, at.nose_start + 40, band_h + 4);
  fill(sheet, band, from_argb(0xFF090C12));
  const Paint warm = linear({0, band_top}, {0, band_top + band_h},
                            {{0.0f, from_argb(0xFFFFE7B8)}, {1.0f, from_argb(0xFFF0A85A)}});
  for (float car = at.nose_start - 4 * kCarLength; car < at.nose_start; car += kCarLength) {
    // Gives eight windows a car, at offsets 70, 144 and so on to 588, each 54 wide with 20 between
    // them. Changing the step or the limits can run a window into a door.
    for (float x = car + 70; x < car + kCarLength - 60; x += 74) {
      // A window at x < -60 ends left of -6, outside the picture, so it is not worth filling.
      if (x < -60 || x + 54 > at.nose_start + 10) continue;
      Outline win;
      win.rounded_rect(x, band_top, 54, band_h, 5);
      fill(sheet, win, warm);
    }
  }
  // Interior light spilling onto the body around the band.
  Outline spill;
  // The gradient has zero alpha at the top and bottom of this rectangle and peaks at 0x1C, about
  // 11 %, halfway down, so no edge shows above or below the windows.
  spill.rect(-20, band_top - 24, at.nose_start + 30, band_h + 48);
  fill(sheet, spill,
       linear({0, band_top - 24}, {0, band_top + band_h + 24},
              {{0.0f, from_argb(0x00FFB060)}, {0.5f, from_argb(0x1CFFB060)},
               {1.0f, from_argb(0x00FFB060)}}),
       Blend::add);
}

void draw_joints_and_doors(Sheet& sheet, const SceneLayout& at) {
  // Goes on until a car ends at or left of x = 0, not until its rear joint leaves the picture: a
  // car at -600 has its joint outside but its front door at 70.
  for (float car = at.nose_start - kCarLength; car > -kCarLength; car -= kCarLength) {
    Outline gap;
    gap.rect(car - 4, at.body_top + 6, 8, at.body_bottom - at.body_top - 6);
    fill(sheet, gap, from_argb(0xFF07090D));
    for (float door : {car + 30.0f, car + kCarLength - 50.0f}) {
      Outline d;
      d.rounded_rect(door, at.body_top + 24, 26, at.body_bottom - at.body_top - 34, 4);
      // Translucent black, about 31 %, darkens whatever is already there, so the body's shading
      // still shows through the door. The pane then puts warm light back at the height of the
      // window band.
      fill(sheet, d, from_argb(0x50000000));
      Outline pane;
      pane.rounded_rect(door + 6, at.body_top + 32, 14, 26, 3);
      fill(sheet, pane, from_argb(0xC0F6C27C));
    }
  }
}

void draw_running_gear(Sheet& sheet, const SceneLayout& at) {
  // The wheel radius is 13, so this centre puts the bottom of each wheel exactly on rail_top.
  // Change both together.
  const float y = at.rail_top - 13;
  for (float car = at.nose_start - kCarLength; car > -kCarLength - 200; car -= kCarLength) {
    for (float bogie : {car + 110.0f, car + kCarLength - 110.0f}) {
      if (bogie > at.nose_start + 60) continue;
      Outline frame;
      // The top 4 units reach up behind the body, which is painted later and hides them, so no gap
      // opens between frame and floor.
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

// Nothing here clips to the body, so these points have to stay inside the nose that body_outline
// draws; a change to that curve needs matching changes here.
void draw_cab(Sheet& sheet, const SceneLayout& at) {
  // Windscreen: a dark glass wedge following the nose, with a cool reflection.
  Outline glass;
  glass.move_to({at.nose_start + 30, at.body_top + 26});
  glass.cubic_to({at.nose_start + 130, at.body_top + 26}, {at.nose_x - 110, at.body_top + 40},
                 {at.nose_x - 62, at.body_top + 64});
  glass.line_to({at.nose_start + 70, at.body_top + 64});
  glass.close();
  fill(sheet, glass,
       linear({at.nose_start + 30, at.body_top + 26}, {at.nose_x - 60, at.body_top + 64},
              {{0.0f, from_argb(0xFF0A0E16)}, {0.55f, from_argb(0xFF1C2A40)},
               {1.0f, from_argb(0xFF0A0E16)}}));
  // The brand stripe along the skirt, rising into the nose.
  Outline stripe;
  // Traces the upper edge forward to the nose and the lower edge back. The two are 12 apart along
  // the straight part and again at the tip, where the stripe has risen by 10.
  stripe.move_to({-20, at.body_bottom - 30});
  stripe.line_to({at.nose_start + 40, at.body_bottom - 30});
  stripe.cubic_to({at.nose_start + 160, at.body_bottom - 30}, {at.nose_x - 80, at.body_bottom - 44},
                  {at.nose_x - 8, at.body_bottom - 40});
  stripe.line_to({at.nose_x - 4, at.body_bottom - 28});
  stripe.cubic_to({at.nose_x - 80, at.body_bottom - 30}, {at.nose_start + 160, at.body_bottom - 18},
                  {at.nose_start + 40, at.body_bottom - 18});
  stripe.line_to({-20, at.body_bottom - 18});
  stripe.close();
  fill(sheet, stripe,
       linear({0, at.body_bottom - 30}, {0, at.body_bottom - 18},
              {{0.0f, from_argb(0xFFF0383A)}, {1.0f, from_argb(0xFFB01A20)}}));
}

void draw_headlight(Sheet& sheet, const SceneLayout& at) {
  const Pt lamp{at.nose_x - 22, at.body_bottom - 16};
  const float w = static_cast<float>(sheet.width());
  // Beam: nested cones, the wider ones fainter, so the edge is soft; all fade with distance.
  const struct { float spread_up, spread_down, strength; } cones[] = {
      {80, 66, 0.08f}, {52, 44, 0.09f}, {30, 26, 0.09f}, {14, 12, 0.10f}};
  // Where all four cones overlap, their alphas add up: 2.5 * 0.36 = 0.90 at the lamp and 0.36 at
  // 40 % of the way. Raising the strengths much further would burn the beam out to flat white near
  // the lamp. The far end lies 20 past the right edge, where the light reaches zero.
  for (const auto& c : cones) {
    Outline beam;
    beam.polygon({{lamp.x, lamp.y - 4}, {w + 20, lamp.y - c.spread_up},
                  {w + 20, lamp.y + c.spread_down}, {lamp.x, lamp.y + 5}});
    const Colour light = from_argb(0xFFFFF2D6);
    fill(sheet, beam,
         linear(lamp, {w + 20, lamp.y},
                {{0.0f, with_alpha(light, c.strength * 2.5f)}, {0.4f, with_alpha(light, c.strength)},
                 {1.0f, with_alpha(light, 0)}}),
         Blend::add);
  }
  // Pool of light on the ballast ahead.
  Outline pool;
  const Pt pool_centre{lamp.x + 240, at.rail_top + 8};
  // The gradient has the same centre and radii as the ellipse, so the light is zero at the rim and
  // no outline shows. At 320 wide to each side it also reaches 80 behind the lamp, under the nose.
  pool.ellipse(pool_centre.x, pool_centre.y, 320, 24);
  fill(sheet, pool,
       radial(pool_centre, 320, 24,
              {{0.0f, from_argb(0x38FFE9C4)}, {1.0f, from_argb(0x00FFE9C4)}}),
       Blend::add);
  Outline glow;
  glow.ellipse(lamp.x, lamp.y, 90, 90);
  fill(sheet, glow,
       radial(lamp, 90, 90,
              {{0.0f, from_argb(0xC0FFFFFF)}, {0.10f, from_argb(0x60FFF2D8)},
               {0.45f, from_argb(0x14FFF2D8)}, {1.0f, from_argb(0x00FFF2D8)}}),
       Blend::add);
  // An opaque white lens, painted last so that the glow cannot tint it.
  Outline core;
  core.ellipse(lamp.x, lamp.y, 10, 4.5f);
  fill(sheet, core, from_argb(0xFFFFFFFF));
}

// The pantograph on the leading car's roof, reaching up to the contact wire.
void draw_pantograph(Sheet& sheet, const SceneLayout& at) {
  // The base lies 420 behind nose_start, well within the leading car. Both arms share the knee
  // points at base + 18 and base + 22, and the upper one ends under the middle of the collector
  // head, at base - 4, so these offsets move together.
  const float base = at.nose_start - 420, roof = at.body_top, wire = at.body_top - 52;
  const Colour dark = from_argb(0xFF2A313D);  // bare metal catching a little moonlight
  Outline p;
  p.rounded_rect(base - 30, roof - 8, 60, 9, 3);                    // base frame
  p.polygon({{base - 22, roof - 6}, {base + 18, wire + 22}, {base + 22, wire + 19},
             {base - 17, roof - 6}});                                // lower arm
  p.polygon({{base + 18, wire + 22}, {base - 6, wire + 2}, {base - 2, wire}, {base + 22, wire + 19}});
  p.rounded_rect(base - 26, wire - 1, 44, 5, 2);                    // collector head
  fill(sheet, p, dark);
}

// Window light smeared backwards: the set is moving fast to the right.
void draw_window_trails(Sheet& sheet, const SceneLayout& at) {
  const float band_top = at.body_top + 30, band_h = 30;
  Outline trail;
  // Ends at nose_start - 220, where the gradient reaches zero, so the smear is strongest at the
  // tail and fades out towards the nose. It is 2 units inside the window band at top and bottom.
  trail.rect(-20, band_top + 2, at.nose_start - 200, band_h - 4);
  fill(sheet, trail,
       linear({-20, 0}, {at.nose_start - 220, 0},
              {{0.0f, from_argb(0x24FFC070)}, {1.0f, from_argb(0x00FFC070)}}),
       Blend::add);
}

}  // namespace

// Paints from back to front, and the order matters: the body hides the tops of the bogies, joints
// and doors cut through the window band, the trails run across those joints, and the headlight
// comes last because its glow has to brighten the finished nose.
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
  draw_window_trails(sheet, at);
  draw_cab(sheet, at);
  draw_pantograph(sheet, at);
  draw_headlight(sheet, at);
}

}  // namespace kv::assetgen
