// Vector outlines: closed contours of straight segments, filled with the non-zero rule.
// Curves are flattened when they are added, finely enough for pictures up to a few
// thousand pixels wide.
#pragma once

#include <vector>

namespace kv::assetgen {

struct Pt {
  float x = 0, y = 0;
};

using Contour = std::vector<Pt>;

class Outline {
 public:
  Outline& move_to(Pt p);
  Outline& line_to(Pt p);
  Outline& quad_to(Pt c, Pt p);
  Outline& cubic_to(Pt c1, Pt c2, Pt p);
  Outline& close();

  // Whole shapes, each one contour.
  Outline& polygon(const std::vector<Pt>& points);
  Outline& rect(float x, float y, float w, float h);
  Outline& rounded_rect(float x, float y, float w, float h, float radius);
  Outline& ellipse(float cx, float cy, float rx, float ry);

  // Applies x' = x + skew * (pivot_y - y), the forward lean used for a sense of speed.
  Outline& skew_x(float skew, float pivot_y);

  const std::vector<Contour>& contours() const { return contours_; }

 private:
  Contour& current();
  std::vector<Contour> contours_;
  bool open_ = false;
};

}  // namespace kv::assetgen
