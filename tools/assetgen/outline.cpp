/*
 * Turns path commands and whole shapes into lists of points, flattening curves into short segments
 * as they arrive. Path commands append to the contour that current() returns, while whole shapes
 * go in as finished contours. Closing only ends a contour and adds no point, so a reader of
 * contours() must join last to first.
 */
#include "tools/assetgen/outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::assetgen {

namespace {

// Segments for a curve whose control polygon is `length` long: about one per 2 units,
// bounded so tiny curves stay smooth and long ones stay cheap.
int segments_for(float length) {
  // A length of 100 gives 50 segments; a length of 10 would give 5 and is raised to 8.
  return std::clamp(static_cast<int>(length / 2.0f), 8, 256);
}

float dist(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

Contour& Outline::current() {
  // The flag decides, not the list: after close(), a line_to starts a new contour instead of
  // extending the finished one.
  if (!open_) {
    contours_.emplace_back();
    open_ = true;
  }
  return contours_.back();
}

Outline& Outline::move_to(Pt p) {
  open_ = false;
  current().push_back(p);
  return *this;
}

Outline& Outline::line_to(Pt p) {
  current().push_back(p);
  return *this;
}

Outline& Outline::quad_to(Pt c, Pt p) {
  Contour& k = current();
  // With no current point, the control point stands in as the start, but it is not stored.
  const Pt a = k.empty() ? c : k.back();
  const int n = segments_for(dist(a, c) + dist(c, p));
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / n, u = 1 - t;
    k.push_back({u * u * a.x + 2 * u * t * c.x + t * t * p.x,
                 u * u * a.y + 2 * u * t * c.y + t * t * p.y});
  }
  return *this;
}

Outline& Outline::cubic_to(Pt c1, Pt c2, Pt p) {
  Contour& k = current();
  const Pt a = k.empty() ? c1 : k.back();
  const int n = segments_for(dist(a, c1) + dist(c1, c2) + dist(c2, p));
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / n, u = 1 - t;
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    k.push_back({w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * p.x,
                 w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * p.y});
  }
  return *this;
}

Outline& Outline::close() {
  open_ = false;
  return *this;
}

Outline& Outline::polygon(const std::vector<Pt>& points) {
  // Ends any open path, so a later line_to cannot append to this polygon.
  close();
  contours_.push_back(points);
  return *this;
}

Outline& Outline::rect(float x, float y, float w, float h) {
  return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Outline& Outline::rounded_rect(float x, float y, float w, float h, float radius) {
  // Corners may not overlap: a 100 x 40 box asked for radius 30 gets 20.
  const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  if (r <= 0) return rect(x, y, w, h);
  // Quarter circles as cubics (k = 4/3 * tan(pi/8)).
  const float k = 0.5522847f * r;
  move_to({x + r, y});
  line_to({x + w - r, y});
  cubic_to({x + w - r + k, y}, {x + w, y + r - k}, {x + w, y + r});
  line_to({x + w, y + h - r});
  cubic_to({x + w, y + h - r + k}, {x + w - r + k, y + h}, {x + w - r, y + h});
  line_to({x + r, y + h});
  cubic_to({x + r - k, y + h}, {x, y + h - r + k}, {x, y + h - r});
  line_to({x, y + r});
  cubic_to({x, y + r - k}, {x + r - k, y}, {x + r, y});
  return close();
}

Outline& Outline::ellipse(float cx, float cy, float rx, float ry) {
  // A circle of radius 44 gets 132 points, one of radius 1 the minimum 24.
  const int n = std::clamp(static_cast<int>((rx + ry) * 1.5f), 24, 512);
  Contour k;
  k.reserve(n);
  for (int i = 0; i < n; ++i) {
    const float t = 2 * std::numbers::pi_v<float> * i / n;
    k.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  return polygon(k);
}

Outline& Outline::skew_x(float skew, float pivot_y) {
  // Moves only the contours added so far. With skew 0.14 and pivot 128, a point at y = 28 shifts
  // 14 right.
  for (Contour& k : contours_)
    for (Pt& p : k) p.x += skew * (pivot_y - p.y);
  return *this;
}

}  // namespace kv::assetgen
