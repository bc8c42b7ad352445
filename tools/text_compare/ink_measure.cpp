/*
 * Turns pixels into ink values and either counts them over a band of rows or lists them along one
 * row.
 */
#include "ink_measure.h"

#include <algorithm>

namespace kv::tools {
namespace {

// 25.5 rounded up, as 230 is from 229.5; a solid pixel therefore always counts as inked too.
constexpr int kInked = 26;   // 10 % of 255
constexpr int kSolid = 230;  // 90 %

int Ink(uint32_t pixel) { return 255 - int((pixel >> 8) & 0xFF); }

}  // namespace

InkCount CountInk(ConstPixelView pixels, int top, int bottom) {
  InkCount count;
  for (int y = std::max(top, 0); y < std::min(bottom, pixels.height); ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const int ink = Ink(pixels.At(x, y));
      count.inked += ink >= kInked;
      count.solid += ink >= kSolid;
      count.total += ink / 255.0;
    }
  }
  return count;
}

std::vector<int> InkProfile(ConstPixelView pixels, int y, int left, int right) {
  std::vector<int> profile;
  if (y < 0 || y >= pixels.height) return profile;
  for (int x = std::max(left, 0); x < std::min(right, pixels.width); ++x) profile.push_back(Ink(pixels.At(x, y)));
  const auto inked = [](int ink) { return ink >= kInked; };
  const auto first = std::find_if(profile.begin(), profile.end(), inked);
  const auto last = std::find_if(profile.rbegin(), profile.rend(), inked).base();
  // With no inked pixel, first is the end and last the beginning, so the result is empty.
  return first < last ? std::vector<int>(first, last) : std::vector<int>{};
}

}  // namespace kv::tools
