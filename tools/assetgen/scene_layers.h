// The layers of the hero picture, painted back to front by draw_night_train. All take the
// full-size sheet; coordinates are in its pixels (kTrainWidth x kTrainHeight).
#pragma once

#include "tools/assetgen/seeded_random.h"
#include "tools/assetgen/sheet.h"

namespace kv::assetgen {

// Where the layers meet, shared so they line up.
struct SceneLayout {
  float horizon = 480;     // base of the far skyline
  float rail_top = 552;    // top of the running rail
  float body_top = 410;    // train roof
  float body_bottom = 538;
  float nose_start = 1520;  // where the roof starts to fall towards the nose
  float nose_x = 1800;      // frontmost point of the train
};

void draw_sky(Sheet& sheet, const SceneLayout& at, SeededRandom& random);
void draw_land(Sheet& sheet, const SceneLayout& at, SeededRandom& random);
void draw_train(Sheet& sheet, const SceneLayout& at);
void draw_motion(Sheet& sheet, const SceneLayout& at, SeededRandom& random);

}  // namespace kv::assetgen
