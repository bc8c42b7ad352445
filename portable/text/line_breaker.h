#pragma once
// Line-break opportunities of a paragraph by Unicode's line-breaking algorithm (UAX #14),
// rules LB1 to LB31 as of Unicode 15.0 (the data Debian ships), with these choices:
//   - LB1: SA (South-East Asian scripts, which need a dictionary) is taken as AL, CJ as
//     NS; the Brahmic classes of later versions (AK, AP, AS, VF, VI) as AL;
//   - LB30b: only the emoji base rule; unassigned pictographic code points before an
//     emoji modifier are not kept together (no emoji data is shipped).
// Unicode's own test cases pass apart from that last rule (tests/text).
#include <cstdint>
#include <string_view>
#include <vector>

#include "portable/text/line_break_table.h"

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
