/*
 * Runs up to three one-sided searches in order of preference and returns the first hit. Each is a
 * linear scan, so order matters only between equal weights, where the earliest index wins.
 */
#include "portable/text/font_weight.h"

#include <algorithm>
#include <climits>

namespace kv::text {
namespace {

// The closest weight on one side of `pivot`: at or above (`up`) or at or below.
std::optional<size_t> Nearest(std::span<const int> available, int pivot, bool up, int limit) {
  std::optional<size_t> best;
  for (size_t i = 0; i < available.size(); ++i) {
    const int w = available[i];
    // `limit` is the far end of the search, inclusive like `pivot`.
    const bool side = up ? (w >= pivot && w <= limit) : (w <= pivot && w >= limit);
    if (!side) continue;
    if (!best || (up ? w < available[*best] : w > available[*best])) best = i;
  }
  return best;
}

}  // namespace

std::optional<size_t> MatchFontWeight(int requested, std::span<const int> available) {
  const int w = std::clamp(requested, 1, 1000);
  if (w >= 400 && w <= 500) {
    if (auto i = Nearest(available, w, true, 500)) return i;
    // The search above has ruled out w itself. With 300 and 600 available, a request for 450 finds
    // nothing in 450..500 and takes 300 here.
    if (auto i = Nearest(available, w - 1, false, INT_MIN)) return i;
    return Nearest(available, 501, true, INT_MAX);
  }
  if (w < 400) {
    if (auto i = Nearest(available, w, false, INT_MIN)) return i;
    return Nearest(available, w + 1, true, INT_MAX);
  }
  if (auto i = Nearest(available, w, true, INT_MAX)) return i;
  return Nearest(available, w - 1, false, INT_MIN);
}

}  // namespace kv::text
