// Anti-aliased filling of outlines into a sheet.
//
// Coverage is exact across each pixel horizontally and sampled on 16 sub-rows vertically,
// which is plenty for artwork: edges come out smooth at every size the generator renders.
#pragma once

#include <functional>
#include <vector>

#include "tools/assetgen/outline.h"
#include "tools/assetgen/sheet.h"

namespace kv::assetgen {

// Colour at a pixel centre (x + 0.5, y + 0.5), in sheet pixels.
using Paint = std::function<Colour(float x, float y)>;

enum class Blend { over, add };

void fill(Sheet& sheet, const Outline& outline, const Paint& paint, Blend blend = Blend::over);
void fill(Sheet& sheet, const Outline& outline, Colour colour, Blend blend = Blend::over);

// Paints. Stops are positions 0..1 in increasing order.
struct Stop {
  float at;
  Colour colour;
};
Paint linear(Pt from, Pt to, std::vector<Stop> stops);
Paint radial(Pt centre, float radius_x, float radius_y, std::vector<Stop> stops);

}  // namespace kv::assetgen
