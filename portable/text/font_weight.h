#pragma once
// Picking a face for a requested weight among the available ones, by the CSS font
// matching rule for font-weight:
//   - 400..500: the available weights from the request up to 500 ascending, then those
//     below the request descending, then those above 500 ascending;
//   - below 400: those at or below the request descending, then those above ascending;
//   - above 500: those at or above the request ascending, then those below descending.
#include <optional>
#include <span>

namespace kv::text {

// Index into `available` of the weight to use; nullopt when `available` is empty.
// `available` need not be sorted. The request is clamped to 1..1000.
std::optional<size_t> MatchFontWeight(int requested, std::span<const int> available);

}  // namespace kv::text
