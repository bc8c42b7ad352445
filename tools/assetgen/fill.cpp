/*
 * Draws outlines into a sheet with smooth edges. Contours become edges, each pixel row is sampled
 * along several horizontal lines, and the spans inside the shape add up to a coverage per pixel in
 * one reused row buffer. That coverage weights the paint's colour as it is blended in. Flat
 * colours and gradients are both paints, so they share this path.
 */
#include "tools/assetgen/fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kv::assetgen {

namespace {

// Vertical coverage comes in steps of 1/16; along each line it is computed from the exact span
// ends.
constexpr int kSubRows = 16;

struct Edge {
  Pt a, b;
  int winding;  // +1 downwards, -1 upwards
};

struct Crossing {
  float x;
  int winding;
};

// Adds coverage `w` for the horizontal span [x0, x1) to row cells starting at column `left`.
void add_span(std::vector<float>& row, int left, float x0, float x1, float w) {
  // The span [2.25, 4.5) adds 0.75w to column 2, w to column 3 and 0.5w to column 4.
  const float lo = static_cast<float>(left);
  const float hi = static_cast<float>(left + static_cast<int>(row.size()));
  x0 = std::clamp(x0, lo, hi);
  x1 = std::clamp(x1, lo, hi);
  if (x1 <= x0) return;
  const int i0 = static_cast<int>(std::floor(x0));
  // A span ending on the row's right border would index one cell past it.
  const int i1 = std::min(static_cast<int>(std::floor(x1)), left + static_cast<int>(row.size()) - 1);
  if (i0 == i1) {
    row[i0 - left] += (x1 - x0) * w;
    return;
  }
  row[i0 - left] += (static_cast<float>(i0 + 1) - x0) * w;
  for (int i = i0 + 1; i < i1; ++i) row[i - left] += w;
  row[i1 - left] += (x1 - static_cast<float>(i1)) * w;
}

// Needs stops in ascending order of position. Between stops at 0.2 and 0.6, t = 0.3 mixes with f =
// 0.25.
Colour sample_stops(const std::vector<Stop>& stops, float t) {
  if (stops.empty()) return {0, 0, 0, 0};
  if (t <= stops.front().at) return stops.front().colour;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const float span = stops[i].at - stops[i - 1].at;
      const float f = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
      return mix(stops[i - 1].colour, stops[i].colour, f);
    }
  }
  return stops.back().colour;
}

}  // namespace

void fill(Sheet& sheet, const Outline& outline, const Paint& paint, Blend blend) {
  std::vector<Edge> edges;
  float min_x = 1e30f, max_x = -1e30f, min_y = 1e30f, max_y = -1e30f;
  for (const Contour& k : outline.contours()) {
    for (std::size_t i = 0; i < k.size(); ++i) {
      // The modulo joins the last point to the first, closing the contour.
      const Pt a = k[i], b = k[(i + 1) % k.size()];
      min_x = std::min(min_x, a.x);
      max_x = std::max(max_x, a.x);
      min_y = std::min(min_y, a.y);
      max_y = std::max(max_y, a.y);
      // A horizontal edge crosses no sample line and would divide by zero in the interpolation
      // below.
      if (a.y == b.y) continue;
      edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
  }
  if (edges.empty()) return;
  const int left = std::max(0, static_cast<int>(std::floor(min_x)));
  const int right = std::min(sheet.width(), static_cast<int>(std::ceil(max_x)) + 1);
  const int top = std::max(0, static_cast<int>(std::floor(min_y)));
  const int bottom = std::min(sheet.height(), static_cast<int>(std::ceil(max_y)) + 1);
  if (left >= right || top >= bottom) return;

  std::vector<float> row(static_cast<std::size_t>(right - left));
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  for (int y = top; y < bottom; ++y) {
    active.clear();
    for (const Edge& e : edges)
      if (e.a.y < static_cast<float>(y + 1) && e.b.y > static_cast<float>(y)) active.push_back(&e);
    if (active.empty()) continue;
    std::fill(row.begin(), row.end(), 0.0f);
    for (int s = 0; s < kSubRows; ++s) {
      // Samples lie mid-way in their sub-rows: 10.03125 to 10.96875 for row 10.
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
      crossings.clear();
      for (const Edge* e : active) {
        // The half-open range counts a vertex shared by two stacked edges once, so the winding sum
        // returns to zero.
        if (sy < e->a.y || sy >= e->b.y) continue;
        const float t = (sy - e->a.y) / (e->b.y - e->a.y);
        crossings.push_back({e->a.x + t * (e->b.x - e->a.x), e->winding});
      }
      std::sort(crossings.begin(), crossings.end(),
                [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
      int winding = 0;
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].winding;
        // Non-zero rule: overlapping contours of one direction merge, while an inner contour of
        // the opposite direction cuts a hole.
        if (winding != 0) add_span(row, left, crossings[i].x, crossings[i + 1].x, 1.0f / kSubRows);
      }
    }
    for (int x = left; x < right; ++x) {
      // Rounding in the summed spans could pass full coverage.
      const float c = std::min(1.0f, row[x - left]);
      if (c <= 0) continue;
      const Colour colour = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      if (blend == Blend::over) sheet.blend_over(x, y, colour, c);
      else sheet.blend_add(x, y, colour, c);
    }
  }
}

void fill(Sheet& sheet, const Outline& outline, Colour colour, Blend blend) {
  fill(sheet, outline, [colour](float, float) { return colour; }, blend);
}

Paint linear(Pt from, Pt to, std::vector<Stop> stops) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  // The lower bound avoids dividing by zero when both points coincide; t is then 0, giving the
  // first stop.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  return [=, stops = std::move(stops)](float x, float y) {
    const float t = ((x - from.x) * dx + (y - from.y) * dy) / len2;
    return sample_stops(stops, std::clamp(t, 0.0f, 1.0f));
  };
}

Paint radial(Pt centre, float radius_x, float radius_y, std::vector<Stop> stops) {
  return [=, stops = std::move(stops)](float x, float y) {
    // Scaling each axis by its own radius makes t reach 1 on an ellipse: radii 10 and 5 with
    // offset (6, 4) give 0.6 and 0.8, hence 1.
    const float u = (x - centre.x) / radius_x, v = (y - centre.y) / radius_y;
    return sample_stops(stops, std::min(1.0f, std::sqrt(u * u + v * v)));
  };
}

}  // namespace kv::assetgen
