#include "engine/text/line_breaker.h"

#include <initializer_list>

namespace kv::text {
namespace {

using C = LineBreakClass;
constexpr C kNothing = C::kCount;  // "no class": before the start of text

bool In(C c, std::initializer_list<C> set) {
  for (C s : set) {
    if (c == s) return true;
  }
  return false;
}

// LB1: classes the algorithm leaves to the implementation.
C Resolve(C c) {
  switch (c) {
    case C::AI:
    case C::SG:
    case C::XX:
    case C::SA:
      return C::AL;
    case C::CJ:
      return C::NS;
    default:
      return c;
  }
}

bool IsAlphabetic(C c) { return c == C::AL || c == C::HL; }

// LB23 .. LB30b: the pairs of non-space classes that stay together. `riRun` counts the
// regional indicators that end at `before`.
bool KeepPairTogether(C before, C after, int riRun) {
  // LB23, LB23a, LB24
  if ((IsAlphabetic(before) && after == C::NU) || (before == C::NU && IsAlphabetic(after))) return true;
  if (before == C::PR && In(after, {C::ID, C::EB, C::EM})) return true;
  if (In(before, {C::ID, C::EB, C::EM}) && after == C::PO) return true;
  if (In(before, {C::PR, C::PO}) && IsAlphabetic(after)) return true;
  if (IsAlphabetic(before) && In(after, {C::PR, C::PO})) return true;
  // LB25, the pair form of the numeric rule
  if (In(before, {C::CL, C::CP, C::NU}) && In(after, {C::PO, C::PR})) return true;
  if (In(before, {C::PO, C::PR}) && In(after, {C::OP, C::NU})) return true;
  if (In(before, {C::HY, C::IS, C::NU, C::SY}) && after == C::NU) return true;
  // LB26, LB27: Korean syllable blocks
  if (before == C::JL && In(after, {C::JL, C::JV, C::H2, C::H3})) return true;
  if (In(before, {C::JV, C::H2}) && In(after, {C::JV, C::JT})) return true;
  if (In(before, {C::JT, C::H3}) && after == C::JT) return true;
  if (In(before, {C::JL, C::JV, C::JT, C::H2, C::H3}) && after == C::PO) return true;
  if (before == C::PR && In(after, {C::JL, C::JV, C::JT, C::H2, C::H3})) return true;
  // LB28, LB29, LB30
  if (IsAlphabetic(before) && IsAlphabetic(after)) return true;
  if (before == C::IS && IsAlphabetic(after)) return true;
  if (In(before, {C::AL, C::HL, C::NU}) && after == C::OP) return true;
  if (before == C::CP && In(after, {C::AL, C::HL, C::NU})) return true;
  // LB30a: flags pair up; LB30b: emoji modifier
  if (before == C::RI && after == C::RI && riRun % 2 == 1) return true;
  if (before == C::EB && after == C::EM) return true;
  return false;
}

// LB11 .. LB31 for a boundary between `prev` and `cur` (neither a hard break nor a
// mark); `lastNonSpace` is `prev` or, when `prev` ends a run of spaces, the class before.
BreakAction DecidePair(C prev, C beforePrev, C lastNonSpace, C cur, int riRun) {
  using A = BreakAction;
  if (cur == C::WJ || prev == C::WJ) return A::kNone;                              // LB11
  if (prev == C::GL) return A::kNone;                                              // LB12
  if (cur == C::GL && !In(prev, {C::SP, C::BA, C::HY})) return A::kNone;           // LB12a
  if (In(cur, {C::CL, C::CP, C::EX, C::IS, C::SY})) return A::kNone;               // LB13
  if (lastNonSpace == C::OP) return A::kNone;                                      // LB14
  if (lastNonSpace == C::QU && cur == C::OP) return A::kNone;                      // LB15
  if (In(lastNonSpace, {C::CL, C::CP}) && cur == C::NS) return A::kNone;           // LB16
  if (lastNonSpace == C::B2 && cur == C::B2) return A::kNone;                      // LB17
  if (prev == C::SP) return A::kAllowed;                                           // LB18
  if (cur == C::QU || prev == C::QU) return A::kNone;                              // LB19
  if (cur == C::CB || prev == C::CB) return A::kAllowed;                           // LB20
  if (In(cur, {C::BA, C::HY, C::NS}) || prev == C::BB) return A::kNone;            // LB21
  if (beforePrev == C::HL && In(prev, {C::HY, C::BA})) return A::kNone;            // LB21a
  if (prev == C::SY && cur == C::HL) return A::kNone;                              // LB21b
  if (cur == C::IN) return A::kNone;                                               // LB22
  if (KeepPairTogether(prev, cur, riRun)) return A::kNone;                         // LB23..LB30b
  return A::kAllowed;                                                              // LB31
}

}  // namespace

std::vector<BreakAction> FindLineBreaks(std::u32string_view text, const LineBreakTable& table) {
  const size_t n = text.size();
  std::vector<BreakAction> breaks(n + 1, BreakAction::kNone);
  breaks[n] = BreakAction::kMandatory;  // LB3
  if (n == 0) return breaks;

  C raw = Resolve(table.ClassOf(text[0]));
  // State of the text before the boundary being decided: `prev` is the class that the
  // rules see (combining marks folded into their base, LB9/LB10), `beforePrev` the one
  // before it, `beforeSpaces` the last class before a run of spaces that `prev` ends.
  C prev = In(raw, {C::CM, C::ZWJ}) ? C::AL : raw;
  C beforePrev = kNothing;
  C beforeSpaces = kNothing;
  int riRun = prev == C::RI ? 1 : 0;

  for (size_t i = 1; i < n; ++i) {
    const C rawPrev = raw;
    raw = Resolve(table.ClassOf(text[i]));
    C cur = raw;
    const C lastNonSpace = prev == C::SP ? beforeSpaces : prev;
    using A = BreakAction;

    // LB4 .. LB8a: hard breaks, spaces, zero-width space, joiners.
    if (prev == C::BK) { breaks[i] = A::kMandatory; }
    else if (prev == C::CR && cur == C::LF) { breaks[i] = A::kNone; }
    else if (In(prev, {C::CR, C::LF, C::NL})) { breaks[i] = A::kMandatory; }
    else if (In(cur, {C::BK, C::CR, C::LF, C::NL, C::SP, C::ZW})) { breaks[i] = A::kNone; }
    else if (lastNonSpace == C::ZW) { breaks[i] = A::kAllowed; }
    else if (rawPrev == C::ZWJ) { breaks[i] = A::kNone; }
    else if (In(cur, {C::CM, C::ZWJ}) && prev != C::SP) {
      // LB9: a mark continues its base and leaves the state as the base set it.
      breaks[i] = A::kNone;
      continue;
    } else {
      if (In(cur, {C::CM, C::ZWJ})) cur = C::AL;  // LB10: a mark after a space acts as a letter
      breaks[i] = DecidePair(prev, beforePrev, lastNonSpace, cur, riRun);
    }

    if (In(cur, {C::CM, C::ZWJ})) cur = C::AL;  // LB10, for marks after a hard break
    if (cur == C::SP && prev != C::SP) beforeSpaces = prev;
    riRun = cur == C::RI ? riRun + 1 : 0;
    beforePrev = prev;
    prev = cur;
  }
  return breaks;
}

}  // namespace kv::text
