/*
 * Paints four layers onto one sheet and shrinks it; three share one random sequence, so an extra
 * draw in one shifts those after it.
 */
#include "tools/assetgen/night_train.h"

#include "tools/assetgen/scene_layers.h"

namespace kv::assetgen {

Sheet draw_night_train() {
  Sheet sheet(kTrainWidth, kTrainHeight);
  const SceneLayout at;
  SeededRandom random(0x4B657374726F76ull);
  draw_sky(sheet, at, random);
  draw_land(sheet, at, random);
  draw_train(sheet, at);
  draw_motion(sheet, at, random);
  return reduce_by_area(sheet, kTrainOutputWidth, kTrainOutputHeight);
}

}  // namespace kv::assetgen
