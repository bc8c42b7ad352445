// Speed: thin light streaks trailing behind the train and along the track, stronger at the
// rear so the eye reads the set as moving right.
#include "tools/assetgen/fill.h"
#include "tools/assetgen/scene_layers.h"

namespace kv::assetgen {

void draw_motion(Sheet& sheet, const SceneLayout& at, SeededRandom& random) {
  for (int i = 0; i < 70; ++i) {
    const float y = random.range(at.body_top - 10, at.rail_top + 8);
    const float x = random.range(-200, 1000);
    const float len = random.range(160, 620);
    const float thick = random.range(0.8f, 2.2f);
    const bool warm = y > at.body_top + 25 && y < at.body_top + 65;
    const Colour c = warm ? from_argb(0xFFFFCF8A) : from_argb(0xFFB8C8E8);
    const float strength = random.range(0.10f, 0.32f);
    Outline s;
    s.rect(x, y, len, thick);
    fill(sheet, s,
         linear({x, y}, {x + len, y},
                {{0.0f, with_alpha(c, 0)}, {0.7f, with_alpha(c, strength)},
                 {1.0f, with_alpha(c, 0)}}),
         Blend::add);
  }
  // Ballast rushing past in the light ahead of the train, on the right only: the lower left
  // stays calm for the headline.
  for (int i = 0; i < 40; ++i) {
    const float y = random.range(at.rail_top + 6, at.rail_top + 90);
    const float x = random.range(at.nose_x - 100, static_cast<float>(sheet.width()));
    const float len = random.range(60, 260);
    const Colour c = from_argb(0xFFE8DCC4);
    const float strength = random.range(0.04f, 0.12f) * (1 - (y - at.rail_top) / 110);
    Outline s;
    s.rect(x, y, len, random.range(0.8f, 1.6f));
    fill(sheet, s,
         linear({x, y}, {x + len, y},
                {{0.0f, with_alpha(c, 0)}, {0.7f, with_alpha(c, strength)},
                 {1.0f, with_alpha(c, 0)}}),
         Blend::add);
  }
}

}  // namespace kv::assetgen
