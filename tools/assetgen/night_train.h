// The hero picture: a high-speed train crossing a night landscape, seen from the side,
// running to the right with its headlight beam ahead of it.
//
// Composition, for a wide banner that is cropped to "cover": the sky, moon and train front sit
// in the middle band and towards the right, so a 10:3 crop of the middle and a narrow crop
// that keeps the band from 35 % to 83 % of the width both show the train's nose and beam. The
// lower left is deliberately empty, dark ground: the app sets its white headline there.
#pragma once

#include "tools/assetgen/sheet.h"

namespace kv::assetgen {

// The scene is drawn on a sheet of this size (its coordinates are in these pixels)...
inline constexpr int kTrainWidth = 2400;
inline constexpr int kTrainHeight = 900;
// ...and delivered at this one: the widest the app ever shows it is its 1000-wide column at
// 200 % display scale. A larger picture would only cost memory, since it is kept decoded.
inline constexpr int kTrainOutputWidth = 2000;
inline constexpr int kTrainOutputHeight = 750;

Sheet draw_night_train();

}  // namespace kv::assetgen
