#pragma once
// Line-break opportunities of a paragraph by Unicode's line-breaking algorithm (UAX #14),
// rules LB1 to LB31 with these simplifications:
//   - SA (South-East Asian scripts, which need a dictionary) is taken as AL, CJ as NS;
//   - LB25 (numbers) uses the pair form the algorithm itself offers as a tailoring;
//   - LB30 treats every OP and CP as not East Asian wide (no width data is shipped);
//   - LB15 uses the plain "QU SP* x OP" form, which keeps « » with their words through
//     LB19 (no break on either side of a quotation mark).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/line_break_table.h"

namespace kv::text {

enum class BreakAction : uint8_t {
  kNone,       // no break here
  kAllowed,    // a line may end here
  kMandatory,  // the line ends here (after a hard line break, and at the end of text)
};

// One entry per boundary: entry i is the boundary before text[i]; entry text.size() is
// the end of text (mandatory). Entry 0 is kNone. Empty text gives {kMandatory}.
std::vector<BreakAction> FindLineBreaks(std::u32string_view text, const LineBreakTable& table);

}  // namespace kv::text
