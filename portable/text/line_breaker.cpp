#include "portable/text/line_breaker.h"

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
    case C::AK:
    case C::AP:
    case C::AS:
    case C::VF:
    case C::VI:
      return C::AL;
    case C::CJ:
      return C::NS;
    default:
      return c;
  }
}

bool IsAlphabetic(C c) { return c == C::AL || c == C::HL; }

// What the rules need to know about the text before a boundary beyond its last class.
struct Context {
  C beforePrev = kNothing;     // the class before `prev`
  C lastNonSpace = kNothing;   // `prev`, or the class before the spaces `prev` ends
  bool prevWide = false;       // `prev` is East Asian wide punctuation
  bool inNumber = false;       // `prev` ends NU (NU | SY | IS)*
  bool closedNumber = false;   // `prev` is CL or CP right after such a number
  int riRun = 0;               // regional indicators ending at `prev`
};

// LB23 .. LB30b for a pair of non-space classes. `next` is the class after `cur`, for
// the one rule that looks ahead (a prefix or postfix before an opening bracket or hyphen
// that starts a number).
bool KeepPairTogether(C prev, C cur, bool curWide, C next, const Context& ctx) {
  // LB23, LB23a, LB24
  if ((IsAlphabetic(prev) && cur == C::NU) || (prev == C::NU && IsAlphabetic(cur))) return true;
  if (prev == C::PR && In(cur, {C::ID, C::EB, C::EM})) return true;
  if (In(prev, {C::ID, C::EB, C::EM}) && cur == C::PO) return true;
  if (In(prev, {C::PR, C::PO}) && IsAlphabetic(cur)) return true;
  if (IsAlphabetic(prev) && In(cur, {C::PR, C::PO})) return true;
  // LB25: numbers, (PR|PO)? (OP|HY)? NU (NU|SY|IS)* (CL|CP)? (PR|PO)?
  if (In(prev, {C::PR, C::PO}) && (cur == C::NU || (In(cur, {C::OP, C::HY}) && next == C::NU))) return true;
  if (In(prev, {C::OP, C::HY}) && cur == C::NU) return true;
  if (ctx.inNumber && In(cur, {C::NU, C::SY, C::IS, C::CL, C::CP})) return true;
  if ((ctx.inNumber || ctx.closedNumber) && In(cur, {C::PO, C::PR})) return true;
  // LB26, LB27: Korean syllable blocks
  if (prev == C::JL && In(cur, {C::JL, C::JV, C::H2, C::H3})) return true;
  if (In(prev, {C::JV, C::H2}) && In(cur, {C::JV, C::JT})) return true;
  if (In(prev, {C::JT, C::H3}) && cur == C::JT) return true;
  if (In(prev, {C::JL, C::JV, C::JT, C::H2, C::H3}) && cur == C::PO) return true;
  if (prev == C::PR && In(cur, {C::JL, C::JV, C::JT, C::H2, C::H3})) return true;
  // LB28, LB29, LB30 (brackets that are East Asian wide are left to break)
  if (IsAlphabetic(prev) && IsAlphabetic(cur)) return true;
  if (prev == C::IS && IsAlphabetic(cur)) return true;
  if (In(prev, {C::AL, C::HL, C::NU}) && cur == C::OP && !curWide) return true;
  if (prev == C::CP && !ctx.prevWide && In(cur, {C::AL, C::HL, C::NU})) return true;
  // LB30a: flags pair up; LB30b: emoji modifier
  if (prev == C::RI && cur == C::RI && ctx.riRun % 2 == 1) return true;
  if (prev == C::EB && cur == C::EM) return true;
  return false;
}

// LB11 .. LB31 for a boundary between `prev` and `cur` (neither a hard break nor a mark).
BreakAction DecidePair(C prev, C cur, bool curWide, C next, const Context& ctx) {
  using A = BreakAction;
  const C lastNonSpace = ctx.lastNonSpace;
  const C beforePrev = ctx.beforePrev;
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
  if (KeepPairTogether(prev, cur, curWide, next, ctx)) return A::kNone;            // LB23..LB30b
  return A::kAllowed;                                                              // LB31
}

}  // namespace

std::vector<BreakAction> FindLineBreaks(std::u32string_view text, const LineBreakTable& table) {
  const size_t n = text.size();
  std::vector<BreakAction> breaks(n + 1, BreakAction::kNone);
  breaks[n] = BreakAction::kMandatory;  // LB3
  if (n == 0) return breaks;

  // The resolved classes, and the East Asian flag of brackets, looked up once.
  std::vector<C> classes(n);
  std::vector<bool> wide(n);
  for (size_t i = 0; i < n; ++i) {
    const LineBreakTable::Entry entry = table.Lookup(text[i]);
    classes[i] = Resolve(entry.cls);
    wide[i] = entry.eastAsianWide;
  }

  // State of the text before the boundary being decided: `prev` is the class that the
  // rules see (combining marks folded into their base, LB9/LB10).
  C prev = In(classes[0], {C::CM, C::ZWJ}) ? C::AL : classes[0];
  Context ctx;
  ctx.prevWide = wide[0];
  ctx.inNumber = prev == C::NU;
  ctx.riRun = prev == C::RI ? 1 : 0;

  for (size_t i = 1; i < n; ++i) {
    const C rawPrev = classes[i - 1];
    C cur = classes[i];
    ctx.lastNonSpace = prev == C::SP ? ctx.lastNonSpace : prev;
    using A = BreakAction;

    // LB4 .. LB10: hard breaks, spaces, zero-width space, marks and joiners.
    if (prev == C::BK) { breaks[i] = A::kMandatory; }
    else if (prev == C::CR && cur == C::LF) { breaks[i] = A::kNone; }
    else if (In(prev, {C::CR, C::LF, C::NL})) { breaks[i] = A::kMandatory; }
    else if (In(cur, {C::BK, C::CR, C::LF, C::NL, C::SP, C::ZW})) { breaks[i] = A::kNone; }
    else if (ctx.lastNonSpace == C::ZW) { breaks[i] = A::kAllowed; }
    else if (In(cur, {C::CM, C::ZWJ}) && prev != C::SP) {
      // LB9: a mark continues its base and leaves the state as the base set it.
      breaks[i] = A::kNone;
      continue;
    } else if (rawPrev == C::ZWJ) { breaks[i] = A::kNone; }  // LB8a
    else {
      if (In(cur, {C::CM, C::ZWJ})) cur = C::AL;  // LB10: a mark after a space acts as a letter
      const C next = i + 1 < n ? classes[i + 1] : kNothing;
      breaks[i] = DecidePair(prev, cur, wide[i], next, ctx);
    }

    if (In(cur, {C::CM, C::ZWJ})) cur = C::AL;  // LB10, for marks after a hard break or ZW
    const bool wasInNumber = ctx.inNumber;
    ctx.inNumber = cur == C::NU || (wasInNumber && In(cur, {C::SY, C::IS}));
    ctx.closedNumber = wasInNumber && In(cur, {C::CL, C::CP});
    ctx.riRun = cur == C::RI ? ctx.riRun + 1 : 0;
    ctx.prevWide = wide[i];
    ctx.beforePrev = prev;
    prev = cur;
  }
  return breaks;
}

}  // namespace kv::text
