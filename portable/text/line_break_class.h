#pragma once
// Line-breaking classes of Unicode's line-breaking algorithm (UAX #14), as stored in the
// line-break data file. The numeric values are part of that file's format: append new
// classes at the end, never renumber.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kv::text {

enum class LineBreakClass : uint8_t {
  XX,  // unknown / unassigned (resolved to AL)
  BK, CR, LF, CM, NL, SG, WJ, ZW, GL, SP, ZWJ,
  B2, BA, BB, HY, CB, CL, CP, EX, IN, NS, OP, QU, IS, NU, PO, PR, SY,
  AI, AL, CJ, EB, EM, H2, H3, HL, ID, JL, JV, JT, RI, SA,
  AK, AP, AS, VF, VI,  // Brahmic orthographic syllables (newer Unicode versions)
  kCount
};

inline constexpr std::string_view kLineBreakClassNames[] = {
    "XX", "BK", "CR", "LF", "CM", "NL", "SG", "WJ", "ZW", "GL", "SP", "ZWJ",
    "B2", "BA", "BB", "HY", "CB", "CL", "CP", "EX", "IN", "NS", "OP", "QU", "IS", "NU", "PO", "PR", "SY",
    "AI", "AL", "CJ", "EB", "EM", "H2", "H3", "HL", "ID", "JL", "JV", "JT", "RI", "SA",
    "AK", "AP", "AS", "VF", "VI"};
static_assert(std::size(kLineBreakClassNames) == static_cast<size_t>(LineBreakClass::kCount));

// The class named by its two- or three-letter property value alias, e.g. "AL".
constexpr std::optional<LineBreakClass> LineBreakClassFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kLineBreakClassNames); ++i) {
    if (kLineBreakClassNames[i] == name) return static_cast<LineBreakClass>(i);
  }
  return std::nullopt;
}

}  // namespace kv::text
