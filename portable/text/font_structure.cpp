/*
 * Walks the layout of a font held in memory and refuses it, with a reason, when a structure it
 * checks runs outside its table or contradicts another. The table directory is read first and
 * yields a view of each wanted table; the headers then yield the glyph count and offset format
 * that the outline checks depend on. Character maps, outlines and the optional kerning tables
 * follow, and the first failure ends the run. The views borrow the caller's bytes, so those must
 * stay alive and unchanged during the check.
 */
#include "portable/text/font_structure.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kv::text {
namespace {

// A byte range of the font. Reads are big-endian, as the format is, and only at offsets
// the caller has checked with Has().
class Bytes {
 public:
  Bytes() = default;
  Bytes(const uint8_t* data, uint64_t size) : data_(data), size_(size) {}

  uint64_t size() const { return size_; }
  // Subtracting instead of adding keeps a huge offset or length from wrapping round. With 100
  // bytes, offset 90 and length 20, the test is 20 <= 10, which fails. The first comparison keeps
  // the subtraction from going below zero.
  bool Has(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
  // Neither Sub nor From checks its range, so the caller must have done so with Has. The new view
  // counts from its own start, which suits a format whose offsets are mostly relative to the
  // enclosing structure, and its size confines later checks to that range.
  Bytes Sub(uint64_t offset, uint64_t length) const { return Bytes(data_ + offset, length); }
  Bytes From(uint64_t offset) const { return Bytes(data_ + offset, size_ - offset); }

  uint8_t U8(uint64_t at) const { return data_[at]; }
  uint16_t U16(uint64_t at) const { return static_cast<uint16_t>((data_[at] << 8) | data_[at + 1]); }
  int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(uint64_t at) const { return (uint32_t{U16(at)} << 16) | U16(at + 2); }

 private:
  const uint8_t* data_ = nullptr;
  uint64_t size_ = 0;
};

// The array size of 5 is four characters plus the terminator, so a tag of the wrong length, such
// as "CFF" without its trailing space, does not compile.
constexpr uint32_t Tag(const char (&name)[5]) {
  return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) | (uint32_t(uint8_t(name[2])) << 8) |
         uint32_t(uint8_t(name[3]));
}

std::string TagText(uint32_t tag) {
  std::string text = "'";
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((tag >> shift) & 0xFF);
    // Bytes outside printable ASCII become '?', which keeps control characters out of error
    // messages.
    text += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return text + "'";
}

Error Refuse(const std::string& why) { return Error{why}; }

// Real fonts have a few dozen tables.
constexpr uint16_t kMaxTables = 256;

// A flag tells an absent optional table from one that is present with zero length. The first five
// tables have no flag because ReadDirectory refuses a font that lacks one of them.
struct Tables {
  Bytes cmap, head, hhea, hmtx, maxp, loca, glyf, cff, kern, gpos;
  bool hasLoca = false, hasGlyf = false, hasCff = false, hasKern = false, hasGpos = false;
};

Status ReadDirectory(Bytes file, Tables& tables) {
  if (!file.Has(0, 12)) return Refuse("too short for a font (" + std::to_string(file.size()) + " bytes)");
  const uint32_t version = file.U32(0);
  if (version == Tag("ttcf")) return Refuse("a font collection, not a single font");
  if (version != 0x00010000u && version != Tag("true") && version != Tag("OTTO")) {
    return Refuse("not a TrueType or OpenType font");
  }
  const uint16_t count = file.U16(4);
  if (count == 0 || count > kMaxTables) return Refuse("implausible table count " + std::to_string(count));
  if (!file.Has(12, uint64_t{count} * 16)) return Refuse("the table directory runs past the end of the file");

  struct Wanted {
    uint32_t tag;
    Bytes* into;
    bool* present;
  };
  // These flags run parallel to the first five entries of `wanted`. The loop at the end uses one
  // index for both to name the missing table, so the required tables must stay first and in step.
  bool required[5] = {};
  const Wanted wanted[] = {
      {Tag("cmap"), &tables.cmap, &required[0]}, {Tag("head"), &tables.head, &required[1]},
      {Tag("hhea"), &tables.hhea, &required[2]}, {Tag("hmtx"), &tables.hmtx, &required[3]},
      {Tag("maxp"), &tables.maxp, &required[4]}, {Tag("loca"), &tables.loca, &tables.hasLoca},
      {Tag("glyf"), &tables.glyf, &tables.hasGlyf}, {Tag("CFF "), &tables.cff, &tables.hasCff},
      {Tag("kern"), &tables.kern, &tables.hasKern}, {Tag("GPOS"), &tables.gpos, &tables.hasGpos},
  };
  for (uint16_t i = 0; i < count; ++i) {
    // Records of 16 bytes follow the 12-byte header, so record 2 starts at 44. Each holds tag,
    // checksum, offset and length; the checksum at +4 is not compared.
    const uint64_t record = 12 + uint64_t{i} * 16;
    const uint32_t tag = file.U32(record);
    const uint32_t offset = file.U32(record + 8);
    const uint32_t length = file.U32(record + 12);
    for (const Wanted& w : wanted) {
      // A renderer looks a table up by its first record: later duplicates are not read.
      if (w.tag != tag || *w.present) continue;
      // Only tables listed in `wanted` get this far, so a bad range on some other table does not
      // refuse the font.
      if (!file.Has(offset, length)) {
        return Refuse("table " + TagText(tag) + " lies outside the file (offset " + std::to_string(offset) +
                      ", length " + std::to_string(length) + ", file " + std::to_string(file.size()) + " bytes)");
      }
      *w.into = file.Sub(offset, length);
      *w.present = true;
    }
  }
  for (size_t i = 0; i < 5; ++i) {
    if (!required[i]) return Refuse("no " + TagText(wanted[i].tag) + " table");
  }
  // TrueType outlines when there is a 'glyf' table (they need 'loca'), else CFF ones.
  if (tables.hasGlyf && !tables.hasLoca) return Refuse("no 'loca' table");
  if (!tables.hasGlyf && !tables.hasCff) return Refuse("no outlines (neither 'glyf' nor 'CFF ')");
  return Ok{};
}

// Filled in by CheckHeaders. The glyph count sizes the location, metrics and outline checks, and
// longOffsets selects 4-byte rather than 2-byte entries in 'loca'.
struct Counts {
  uint16_t glyphs = 0;
  bool longOffsets = false;
};

// Each length test comes before the first read of its table and covers the furthest field used
// here: 'head' up to its location format at 50, 'maxp' up to its glyph count at 4, 'hhea' up to
// its metric count at 34.
Status CheckHeaders(const Tables& t, Counts& counts) {
  if (!t.head.Has(0, 54)) return Refuse("table 'head' is too short");
  if (t.head.U32(12) != 0x5F0F3CF5u) return Refuse("table 'head' has a wrong magic number");
  const uint16_t unitsPerEm = t.head.U16(18);
  if (unitsPerEm < 16 || unitsPerEm > 16384) return Refuse("implausible units per em " + std::to_string(unitsPerEm));
  const int16_t locFormat = t.head.S16(50);
  if (locFormat != 0 && locFormat != 1) return Refuse("unknown glyph location format " + std::to_string(locFormat));
  counts.longOffsets = locFormat == 1;

  if (!t.maxp.Has(0, 6)) return Refuse("table 'maxp' is too short");
  counts.glyphs = t.maxp.U16(4);
  if (counts.glyphs == 0) return Refuse("no glyphs");

  if (!t.hhea.Has(0, 36)) return Refuse("table 'hhea' is too short");
  const uint16_t metrics = t.hhea.U16(34);
  if (metrics == 0 || metrics > counts.glyphs) {
    return Refuse("implausible count of horizontal metrics " + std::to_string(metrics));
  }
  // The first `metrics` glyphs take 4 bytes each (advance and side bearing) and the rest 2 (side
  // bearing only). Ten glyphs with 8 metrics need 32 + 4 = 36 bytes. The test above ensures that
  // metrics <= glyphs, so the subtraction cannot wrap.
  if (!t.hmtx.Has(0, uint64_t{metrics} * 4 + (uint64_t{counts.glyphs} - metrics) * 2)) {
    return Refuse("table 'hmtx' is too short for its glyphs");
  }
  return Ok{};
}

// Bytes taken by a simple glyph's flags and coordinates for `points` points, starting at
// `at`; nothing when they run past `glyph`'s end.
std::optional<uint64_t> SimpleGlyphEnd(Bytes glyph, uint64_t at, uint32_t points) {
  // The flags come first, then the x coordinates, then the y ones, and the flags alone decide how
  // long the coordinates are. The loop therefore adds up both sizes while it walks the flags, and
  // the total is tested once at the end. Flag 0x0A with repeat byte 3 stands for 4 points: 4 bytes
  // of x and 8 of y after 2 bytes of flags.
  uint64_t xBytes = 0, yBytes = 0;
  uint32_t done = 0;
  while (done < points) {
    if (!glyph.Has(at, 1)) return std::nullopt;
    const uint8_t flags = glyph.U8(at++);
    uint32_t times = 1;
    if (flags & 0x08) {  // repeated
      if (!glyph.Has(at, 1)) return std::nullopt;
      times += glyph.U8(at++);
    }
    if (times > points - done) times = points - done;  // a renderer stops at the last point
    // The short bit must be tested first: when it is set, the second bit gives the sign of a
    // one-byte delta. Only without it does the second bit mean that the coordinate repeats and
    // takes no bytes.
    const uint64_t x = (flags & 0x02) ? 1 : (flags & 0x10) ? 0 : 2;
    const uint64_t y = (flags & 0x04) ? 1 : (flags & 0x20) ? 0 : 2;
    xBytes += x * times;
    yBytes += y * times;
    done += times;
  }
  if (!glyph.Has(at, xBytes + yBytes)) return std::nullopt;
  return at + xBytes + yBytes;
}

// Locate must succeed before Check is called, since it sizes and fills both vectors. `state` lets
// a component shared by many composites be checked once, and its value 1 marks the glyphs on the
// current path, which is how a cycle shows up.
struct GlyphCheck {
  const Tables& t;
  const Counts& counts;
  std::vector<Bytes> glyphs;
  std::vector<uint8_t> state;  // 0 unchecked, 1 being checked (composite), 2 good

  Status Locate() {
    const uint64_t entry = counts.longOffsets ? 4 : 2;
    if (!t.loca.Has(0, (uint64_t{counts.glyphs} + 1) * entry)) return Refuse("table 'loca' is too short for its glyphs");
    auto offset = [&](uint32_t i) -> uint64_t {
      // Short entries store half the byte offset, so 300 means byte 600. The table has one entry
      // more than there are glyphs, because the last one ends the final glyph.
      return counts.longOffsets ? t.loca.U32(i * entry) : uint64_t{t.loca.U16(i * entry)} * 2;
    };
    glyphs.resize(counts.glyphs);
    state.assign(counts.glyphs, 0);
    uint64_t start = offset(0);
    for (uint32_t g = 0; g < counts.glyphs; ++g) {
      const uint64_t end = offset(g + 1);
      // Each glyph ends where the next begins. Equal offsets give an empty glyph, which is
      // allowed, while a decreasing pair is refused before end - start could wrap.
      if (end < start || !t.glyf.Has(start, end - start)) {
        return Refuse("glyph " + std::to_string(g) + " lies outside table 'glyf'");
      }
      glyphs[g] = t.glyf.Sub(start, end - start);
      start = end;
    }
    return Ok{};
  }

  // Checks glyph `g` and, through CheckComposite, the glyphs it is built from. `depth` is 0 for a
  // call from CheckGlyphs and grows by one per component level, which bounds the recursion. A
  // glyph with no bytes or with zero contours has no points to check and counts as good.
  Status Check(uint32_t g, int depth) {
    if (state[g] == 2) return Ok{};
    if (state[g] == 1) return Refuse("glyph " + std::to_string(g) + " contains itself");
    if (depth > kMaxComponentDepth) return Refuse("glyph components nest too deep");
    const Bytes glyph = glyphs[g];
    const std::string name = "glyph " + std::to_string(g);
    if (glyph.size() != 0) {
      if (!glyph.Has(0, 10)) return Refuse(name + " is too short");
      const int16_t contours = glyph.S16(0);
      if (contours > 0) {
        if (Status s = CheckSimple(glyph, static_cast<uint16_t>(contours)); !s) return Refuse(name + s.error().message);
      } else if (contours < 0) {
        // Set before descending, so that a component leading back to this glyph finds the 1 and is
        // refused instead of recursing again.
        state[g] = 1;
        if (Status s = CheckComposite(glyph, depth); !s) {
          // An error from a nested Check already starts with "glyph" and is passed on as it is, so
          // the message names the component at fault. CheckComposite's own messages start with a
          // colon and get this glyph's name in front.
          return s.error().message.rfind("glyph", 0) == 0 ? s.error() : Refuse(name + s.error().message);
        }
      }
    }
    state[g] = 2;
    return Ok{};
  }

  Status CheckSimple(Bytes glyph, uint16_t contours) {
    // The 10-byte glyph header is followed by one 16-bit end point per contour and then the
    // instruction length. Three contours put that length at byte 16.
    const uint64_t instructionsAt = 10 + uint64_t{contours} * 2;
    if (!glyph.Has(instructionsAt, 2)) return Refuse(": its contours run past its end");
    uint32_t lastEnd = 0;
    for (uint16_t c = 0; c < contours; ++c) {
      const uint32_t end = glyph.U16(10 + uint64_t{c} * 2);
      // The end points must rise strictly, since the last one is taken as the highest point index.
      // End points 3 and 7 describe two contours with 8 points in all, hence lastEnd + 1 below.
      if (c > 0 && end <= lastEnd) return Refuse(": its contours are out of order");
      lastEnd = end;
    }
    // This may already lie past the glyph's end when the instruction length is too large.
    // SimpleGlyphEnd tests its start before reading, so such a glyph is refused there.
    const uint64_t flagsAt = instructionsAt + 2 + glyph.U16(instructionsAt);
    if (!SimpleGlyphEnd(glyph, flagsAt, lastEnd + 1)) return Refuse(": its points run past its end");
    return Ok{};
  }

  Status CheckComposite(Bytes glyph, int depth) {
    uint64_t at = 10;
    // Each turn reads one component record of at least 6 bytes and tests it against the glyph's
    // end, so the loop finishes even if the flag for further components is never cleared.
    for (;;) {
      if (!glyph.Has(at, 4)) return Refuse(": a component runs past its end");
      const uint16_t flags = glyph.U16(at);
      const uint16_t component = glyph.U16(at + 2);
      at += 4;
      // Components are placed by offsets; matching points is not supported.
      if (!(flags & 0x0002)) return Refuse(": a component is placed by matching points");
      // The two placement offsets are words or bytes, and an optional transform follows: one scale
      // (2 bytes), separate x and y scales (4) or a full 2x2 matrix (8). Flags 0x0023 mean word
      // offsets, no transform and another component to come, so that record takes 4 + 4 = 8 bytes.
      at += (flags & 0x0001) ? 4 : 2;
      if (flags & 0x0008) {
        at += 2;
      } else if (flags & 0x0040) {
        at += 4;
      } else if (flags & 0x0080) {
        at += 8;
      }
      if (!glyph.Has(0, at)) return Refuse(": a component runs past its end");
      if (component >= counts.glyphs) return Refuse(": a component names a glyph the font lacks");
      if (Status s = Check(component, depth + 1); !s) return s;
      if (!(flags & 0x0020)) return Ok{};  // no more components
    }
  }
};

Status CheckGlyphs(const Tables& t, const Counts& counts) {
  GlyphCheck check{t, counts, {}, {}};
  if (Status s = check.Locate(); !s) return s;
  // Components reached through an earlier composite are already marked good, so their own turn
  // returns at once.
  for (uint32_t g = 0; g < counts.glyphs; ++g) {
    if (Status s = check.Check(g, 0); !s) return s;
  }
  return Ok{};
}

// ---- CFF outlines ----
// A renderer reads CFF through cursors that give 0 past their end, but the first one
// spans far beyond the table: every structure reached from it must lie inside the table.

// Reads as the renderer does: anything past the end reads as 0.
class CffCursor {
 public:
  explicit CffCursor(Bytes bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  uint32_t Peek8() const { return AtEnd() ? 0 : bytes_.U8(at_); }
  uint32_t Get8() { return AtEnd() ? 0 : bytes_.U8(at_++); }
  uint32_t Get(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | Get8();
    return value;
  }
  // Clamping keeps the position from passing the end. CffDictInts relies on that when it cuts a
  // range between two positions without testing it again.
  void Skip(uint64_t count) { at_ = std::min(at_ + count, bytes_.size()); }
  uint64_t at() const { return at_; }

 private:
  Bytes bytes_;
  uint64_t at_ = 0;
};

// A DICT operand as an integer (reals and unknown bytes count as what the renderer makes
// of them: nothing useful, but nothing read outside the DICT either).
uint32_t CffInteger(CffCursor& c) {
  const uint32_t b0 = c.Get8();
  // One byte covers -107 to 107, with 139 standing for 0. Two bytes reach further: 250, 124 gives
  // 3 * 256 + 124 + 108 = 1000. Negative values from the 251 to 254 forms wrap to large unsigned
  // numbers, so when used as an offset they fail the range tests.
  if (b0 >= 32 && b0 <= 246) return b0 - 139;
  if (b0 >= 247 && b0 <= 250) return (b0 - 247) * 256 + c.Get8() + 108;
  if (b0 >= 251 && b0 <= 254) return 0u - (b0 - 251) * 256 - c.Get8() - 108;
  if (b0 == 28) return c.Get(2);
  if (b0 == 29) return c.Get(4);
  return 0;
}

// The first `count` integer operands of `key` in a DICT (0 where absent).
std::vector<uint32_t> CffDictInts(Bytes dict, uint32_t key, size_t count) {
  // Operands come before their operator in a DICT. The walk therefore notes where a run of
  // operands starts, skips over it to learn the operator, and decodes the run a second time only
  // if the key matches. The first match wins.
  std::vector<uint32_t> values(count, 0);
  CffCursor c(dict);
  while (!c.AtEnd()) {
    const uint64_t start = c.at();
    // Bytes from 28 up begin an operand and lower ones are operators. At the end of the data Peek8
    // gives 0, which also stops this loop.
    while (c.Peek8() >= 28) {
      if (c.Peek8() == 30) {  // a real: nibbles up to an 0xF
        c.Get8();
        while (!c.AtEnd()) {
          const uint32_t v = c.Get8();
          if ((v & 0xF) == 0xF || (v >> 4) == 0xF) break;
        }
      } else {
        CffInteger(c);
      }
    }
    const uint64_t end = c.at();
    uint32_t op = c.Get8();
    // Operators escaped with 12 are keyed as 0x100 plus their second byte, so 0x124 is 12 followed
    // by 36.
    if (op == 12) op = c.Get8() | 0x100;
    if (op == key) {
      CffCursor operands(dict.Sub(start, end - start));
      for (size_t i = 0; i < count && !operands.AtEnd(); ++i) values[i] = CffInteger(operands);
      return values;
    }
  }
  return values;
}

// The INDEX at `at`: its bytes, when all of it (offsets and data) lies in `cff`.
std::optional<Bytes> CffIndex(Bytes cff, uint64_t at) {
  // An INDEX is a 16-bit count, an offset size, count + 1 offsets and then the data; an empty one
  // is the count alone. Only the last offset is read here, as it gives the total length.
  // Individual elements are tested in CffIndexElement.
  if (!cff.Has(at, 2)) return std::nullopt;
  const uint32_t count = cff.U16(at);
  if (count == 0) return cff.Sub(at, 2);
  if (!cff.Has(at + 2, 1)) return std::nullopt;
  const uint32_t offSize = cff.U8(at + 2);
  if (offSize < 1 || offSize > 4 || !cff.Has(at + 3, uint64_t{count + 1} * offSize)) return std::nullopt;
  uint64_t last = 0;
  for (uint32_t i = 0; i < offSize; ++i) last = (last << 8) | cff.U8(at + 3 + uint64_t{count} * offSize + i);
  if (last == 0) return std::nullopt;
  // Offsets count from 1, hence the - 1 and the refusal of a last offset of 0. With count 2,
  // offset size 1 and last offset 11, the extent is 3 + 3 + 10 = 16 bytes.
  const uint64_t extent = 3 + uint64_t{count + 1} * offSize + last - 1;
  if (!cff.Has(at, extent)) return std::nullopt;
  return cff.Sub(at, extent);
}

uint32_t CffIndexCount(Bytes index) { return index.U16(0); }

// Element `i` of an INDEX, read as the renderer reads it (bounded by the INDEX).
Bytes CffIndexElement(Bytes index, uint32_t i) {
  CffCursor c(index);
  const uint32_t count = c.Get(2);
  const int offSize = static_cast<int>(c.Get8());
  c.Skip(uint64_t{i} * offSize);
  const uint64_t start = c.Get(offSize), end = c.Get(offSize);
  // The base is the byte before the data, because offsets start at 1. With two elements and
  // one-byte offsets, a start of 1 gives 2 + 3 + 1 = 6, the first byte after the header and the
  // three offsets. Offsets that are reversed or leave the INDEX yield an empty element.
  const uint64_t at = 2 + uint64_t{count + 1} * offSize + start;
  if (end < start || !index.Has(at, end - start)) return Bytes();
  return index.Sub(at, end - start);
}

// A font DICT's private DICT and the local subroutines it names.
Status CheckCffPrivate(Bytes cff, Bytes fontDict) {
  const std::vector<uint32_t> where = CffDictInts(fontDict, 18, 2);  // size, offset
  // CffDictInts gives 0 for an absent operand, so a font DICT that names no private DICT passes.
  if (where[0] == 0 || where[1] == 0) return Ok{};
  if (!cff.Has(where[1], where[0])) return Refuse("a private dictionary lies outside table 'CFF '");
  const uint32_t subrs = CffDictInts(cff.Sub(where[1], where[0]), 19, 1)[0];
  // The subroutine offset counts from the start of the private DICT, whereas the private DICT's
  // own offset counts from the start of the table.
  if (subrs != 0 && !CffIndex(cff, uint64_t{where[1]} + subrs)) {
    return Refuse("local subroutines lie outside table 'CFF '");
  }
  return Ok{};
}

Status CheckCff(Bytes cff, uint16_t glyphs) {
  if (!cff.Has(0, 4)) return Refuse("table 'CFF ' is too short");
  uint64_t at = cff.U8(2);  // header size
  std::optional<Bytes> indexes[4];  // names, top DICTs, strings, global subroutines
  // These four structures follow each other with no stored offsets, so the size of one is the only
  // way to find the next, and the order of the loop is fixed.
  for (std::optional<Bytes>& index : indexes) {
    index = CffIndex(cff, at);
    if (!index) return Refuse("an index lies outside table 'CFF '");
    at += index->size();
  }
  if (CffIndexCount(*indexes[1]) == 0) return Refuse("no top dictionary in table 'CFF '");
  const Bytes top = CffIndexElement(*indexes[1], 0);
  if (Status s = CheckCffPrivate(cff, top); !s) return s;
  const uint32_t charStrings = CffDictInts(top, 17, 1)[0];
  const std::optional<Bytes> outlines = CffIndex(cff, charStrings);
  // An absent operator reads as 0, which would point at the table's own header, so it is refused
  // even if an INDEX happens to parse there.
  if (charStrings == 0 || !outlines) return Refuse("the glyph programs lie outside table 'CFF '");
  // Glyph ids are bounded by the count in 'maxp', so a different number of programs would leave
  // some ids without an outline.
  if (CffIndexCount(*outlines) != glyphs) return Refuse("table 'CFF ' has another glyph count than 'maxp'");

  const uint32_t fontDicts = CffDictInts(top, 0x124, 1)[0];
  const uint32_t select = CffDictInts(top, 0x125, 1)[0];
  // Only a CID-keyed font has both operators. Otherwise the top DICT's private DICT, checked
  // above, is the only one.
  if (fontDicts == 0 || select == 0) return Ok{};
  const std::optional<Bytes> dicts = CffIndex(cff, fontDicts);
  if (!dicts) return Refuse("the font dictionaries lie outside table 'CFF '");
  const uint32_t dictCount = CffIndexCount(*dicts);
  for (uint32_t i = 0; i < dictCount; ++i) {
    if (Status s = CheckCffPrivate(cff, CffIndexElement(*dicts, i)); !s) return s;
  }
  // Which font DICT each glyph uses: every choice must name one that exists.
  if (!cff.Has(select, 1)) return Refuse("the font selection lies outside table 'CFF '");
  const uint32_t format = cff.U8(select);
  if (format == 0) {
    if (!cff.Has(select + 1, glyphs)) return Refuse("the font selection lies outside table 'CFF '");
    for (uint32_t g = 0; g < glyphs; ++g) {
      if (cff.U8(select + 1 + g) >= dictCount) return Refuse("a glyph selects a font dictionary that is missing");
    }
  } else if (format == 3) {
    if (!cff.Has(select + 1, 2)) return Refuse("the font selection lies outside table 'CFF '");
    const uint64_t ranges = cff.U16(select + 1);
    // Format 3 holds 3-byte ranges, each a first glyph and a font DICT number, followed by a
    // 2-byte end marker. The DICT number is the third byte of its range, which is why the loop
    // reads from select + 5.
    if (!cff.Has(select + 3, 2 + ranges * 3)) return Refuse("the font selection lies outside table 'CFF '");
    for (uint64_t r = 0; r < ranges; ++r) {
      if (cff.U8(select + 5 + r * 3) >= dictCount) return Refuse("a glyph selects a font dictionary that is missing");
    }
  }
  return Ok{};
}

Status CheckFormat4(Bytes map) {
  if (!map.Has(0, 14)) return Refuse("too short");
  const uint16_t length = map.U16(2);
  const uint16_t segCountX2 = map.U16(6);
  const uint32_t segments = segCountX2 / 2;
  // The header and a padding word take 16 bytes, and the four parallel arrays take segCountX2
  // bytes each, so 4 segments need 16 + 8 * 4 = 48 bytes. Passing this test covers the array reads
  // in the loop below.
  if (length > map.size() || segCountX2 == 0 || segCountX2 % 2 != 0 || 16 + uint64_t{segCountX2} * 4 > length) {
    return Refuse("its segments do not fit");
  }
  // Lookups binary-search with the stored search values: they must be the true ones.
  uint32_t power = 1, log2 = 0;
  while (power * 2 <= segments) {
    power *= 2;
    ++log2;
  }
  // With 39 segments the largest power of two that fits is 32, so the stored values must be 64, 5
  // and 78 - 64 = 14.
  if (map.U16(8) != power * 2 || map.U16(10) != log2 || map.U16(12) != segCountX2 - power * 2) {
    return Refuse("its search values are wrong");
  }
  const uint64_t ends = 14, starts = 16 + uint64_t{segCountX2}, ranges = 16 + uint64_t{segCountX2} * 3;
  for (uint32_t i = 0; i < segments; ++i) {
    const uint16_t end = map.U16(ends + i * 2);
    const uint16_t start = map.U16(starts + i * 2);
    const uint16_t rangeOffset = map.U16(ranges + i * 2);
    // With a range offset of 0 the glyph id is computed from the code point itself, so there is no
    // array to test.
    if (start > end || rangeOffset == 0) continue;  // an empty segment maps nothing
    // Glyph ids are read at the range offset's own position plus the offset.
    const uint64_t last = ranges + i * 2 + rangeOffset + uint64_t(end - start) * 2;
    // If the range offsets start at 40, the first segment covers codes 65 to 70 and its offset is
    // 4, the last id sits at 40 + 4 + 10 = 54 and the map must be at least 56 bytes long.
    if (last + 2 > length) return Refuse("a segment's glyph ids lie outside it");
  }
  return Ok{};
}

Status CheckCharacterMap(Bytes map) {
  // The caller has checked that these two bytes exist. The view runs on to the end of 'cmap', so
  // each format tests its own stored length against it.
  const uint16_t format = map.U16(0);
  switch (format) {
    case 0:
      if (!map.Has(0, 6) || map.U16(2) < 6 || map.U16(2) > map.size()) return Refuse("its length is wrong");
      return Ok{};
    case 4:
      return CheckFormat4(map);
    case 6: {
      if (!map.Has(0, 10)) return Refuse("too short");
      const uint16_t length = map.U16(2);
      if (length > map.size() || 10 + uint64_t{map.U16(8)} * 2 > length) return Refuse("its entries do not fit");
      return Ok{};
    }
    case 12:
    case 13: {
      if (!map.Has(0, 16)) return Refuse("too short");
      const uint32_t length = map.U32(4);
      const uint32_t groups = map.U32(12);
      // The product is taken in 64 bits, so a group count near the 32-bit limit cannot wrap to a
      // small size and pass.
      if (length > map.size() || 16 + uint64_t{groups} * 12 > length) return Refuse("its groups do not fit");
      for (uint32_t i = 0; i < groups; ++i) {
        const uint64_t group = 16 + uint64_t{i} * 12;
        // Code points end at U+10FFFF; glyph ids are 16-bit.
        if (map.U32(group) > map.U32(group + 4) || map.U32(group + 4) > 0x10FFFF || map.U32(group + 8) > 0xFFFF) {
          return Refuse("a group is out of range");
        }
      }
      return Ok{};
    }
    case 14:
      if (!map.Has(0, 10) || map.U32(2) > map.size()) return Refuse("its length is wrong");
      return Ok{};
    default:
      return Refuse("format " + std::to_string(format) + " is not supported");
  }
}

Status CheckCharacterMaps(Bytes cmap) {
  if (!cmap.Has(0, 4)) return Refuse("table 'cmap' is too short");
  const uint16_t count = cmap.U16(2);
  if (count == 0 || !cmap.Has(4, uint64_t{count} * 8)) return Refuse("table 'cmap' has no room for its records");
  // Each record is checked, not only the one a renderer would choose, so a single bad or
  // unsupported map refuses the font.
  for (uint16_t i = 0; i < count; ++i) {
    const uint32_t offset = cmap.U32(4 + uint64_t{i} * 8 + 4);
    if (!cmap.Has(offset, 2)) return Refuse("character map " + std::to_string(i) + " lies outside table 'cmap'");
    if (Status s = CheckCharacterMap(cmap.From(offset)); !s) {
      return Refuse("character map " + std::to_string(i) + ": " + s.error().message);
    }
  }
  return Ok{};
}

// The first kerning subtable is what a renderer reads: its pairs must fit.
Status CheckKerning(Bytes kern) {
  if (!kern.Has(0, 4)) return Refuse("table 'kern' is too short");
  if (kern.U16(2) == 0) return Ok{};
  if (!kern.Has(0, 18)) return Refuse("table 'kern' is too short");
  const uint64_t pairs = kern.U16(10);
  // Pairs start after the 4-byte table header and 14 bytes of subtable header. Each takes 6 bytes:
  // left glyph, right glyph and adjustment.
  if (!kern.Has(18, pairs * 6)) return Refuse("table 'kern' has more pairs than room");
  for (uint64_t i = 0; i < pairs; ++i) {
    // Pairs are looked up as one 32-bit key: a left glyph id from the upper half of the
    // 16-bit range would make that key negative where it is computed as a signed int.
    if (kern.U16(18 + i * 6) >= 0x8000) return Refuse("table 'kern' names an implausible glyph");
  }
  return Ok{};
}

// Coverage table: its extent, and one past the largest coverage index it can give.
std::optional<uint32_t> CoverageIndexLimit(Bytes table, uint64_t at) {
  // No value means that the table does not fit, while 0 means that it fits but covers nothing.
  // CheckPairAdjustment needs the limit because coverage indexes are used to step into its array
  // of pair sets.
  if (!table.Has(at, 4)) return std::nullopt;
  const uint16_t format = table.U16(at);
  const uint16_t count = table.U16(at + 2);
  if (format == 1) {
    if (!table.Has(at + 4, uint64_t{count} * 2)) return std::nullopt;
    return count;
  }
  if (format == 2) {
    if (!table.Has(at + 4, uint64_t{count} * 6)) return std::nullopt;
    uint32_t limit = 0;
    for (uint32_t i = 0; i < count; ++i) {
      const uint64_t range = at + 4 + uint64_t{i} * 6;
      const uint16_t start = table.U16(range), end = table.U16(range + 2);
      if (start > end) return std::nullopt;
      // A range for glyphs 10 to 14 that starts at coverage index 3 gives indexes 3 to 7, so the
      // limit is 3 + 4 + 1 = 8.
      limit = std::max<uint32_t>(limit, uint32_t{table.U16(range + 4)} + (end - start) + 1);
    }
    return limit;
  }
  return 0;  // other formats cover nothing
}

bool ClassDefinitionFits(Bytes table, uint64_t at) {
  if (!table.Has(at, 2)) return false;
  const uint16_t format = table.U16(at);
  // Format 1 lists one 2-byte class per glyph after a 6-byte header; format 2 lists 6-byte ranges
  // after a 4-byte one. The header is tested before its count is read.
  if (format == 1) return table.Has(at, 6) && table.Has(at + 6, uint64_t{table.U16(at + 4)} * 2);
  if (format == 2) return table.Has(at, 4) && table.Has(at + 4, uint64_t{table.U16(at + 2)} * 6);
  return true;  // other formats are not read
}

Status CheckPairAdjustment(Bytes sub) {
  if (!sub.Has(0, 8)) return Refuse("too short");
  const std::optional<uint32_t> covered = CoverageIndexLimit(sub, sub.U16(2));
  if (!covered) return Refuse("its coverage does not fit");
  const uint16_t format = sub.U16(0);
  // Only horizontal advance adjustments of the first glyph are read.
  if (sub.U16(4) != 4 || sub.U16(6) != 0) return Ok{};
  if (format == 1) {
    if (!sub.Has(0, 10)) return Refuse("too short");
    const uint16_t sets = sub.U16(8);
    // A set's offset is read for every coverage index, before the count is consulted.
    if (!sub.Has(10, uint64_t{std::max<uint32_t>(sets, *covered)} * 2)) return Refuse("its pair sets do not fit");
    for (uint32_t i = 0; i < sets; ++i) {
      const uint16_t at = sub.U16(10 + uint64_t{i} * 2);
      // Each record is 4 bytes, the second glyph and one advance, because the value formats tested
      // above allow nothing else.
      if (!sub.Has(at, 2) || !sub.Has(at + 2, uint64_t{sub.U16(at)} * 4)) return Refuse("a pair set does not fit");
    }
  } else if (format == 2) {
    if (!sub.Has(0, 16)) return Refuse("too short");
    if (!ClassDefinitionFits(sub, sub.U16(8)) || !ClassDefinitionFits(sub, sub.U16(10))) {
      return Refuse("its classes do not fit");
    }
    // The matrix has one 2-byte advance for each pair of a first and a second class: 10 by 12
    // classes take 240 bytes.
    if (!sub.Has(16, uint64_t{sub.U16(12)} * sub.U16(14) * 2)) return Refuse("its class pairs do not fit");
  }
  return Ok{};
}

// Pair adjustment lookups of a version 1.0 table are what a renderer reads for kerning.
Status CheckPositioning(Bytes gpos) {
  if (!gpos.Has(0, 4)) return Refuse("table 'GPOS' is too short");
  if (gpos.U16(0) != 1 || gpos.U16(2) != 0) return Ok{};
  if (!gpos.Has(0, 10)) return Refuse("table 'GPOS' is too short");
  const uint64_t list = gpos.U16(8);
  if (!gpos.Has(list, 2) || !gpos.Has(list + 2, uint64_t{gpos.U16(list)} * 2)) {
    return Refuse("table 'GPOS' has no room for its lookups");
  }
  for (uint32_t i = 0; i < gpos.U16(list); ++i) {
    // Offsets count from the structure that holds them: a lookup's from the lookup list, a
    // subtable's from its lookup, and coverage and pair sets from their subtable.
    const uint64_t lookup = list + gpos.U16(list + 2 + uint64_t{i} * 2);
    if (!gpos.Has(lookup, 6)) return Refuse("a positioning lookup lies outside table 'GPOS'");
    // Type 2 is pair adjustment. Lookups of other types are skipped after their header has been
    // tested.
    if (gpos.U16(lookup) != 2) continue;
    const uint16_t subtables = gpos.U16(lookup + 4);
    if (!gpos.Has(lookup + 6, uint64_t{subtables} * 2)) return Refuse("a positioning lookup has no room for its parts");
    for (uint32_t s = 0; s < subtables; ++s) {
      const uint64_t at = lookup + gpos.U16(lookup + 6 + uint64_t{s} * 2);
      if (!gpos.Has(at, 2)) return Refuse("a pair adjustment lies outside table 'GPOS'");
      if (Status checked = CheckPairAdjustment(gpos.From(at)); !checked) {
        return Refuse("a pair adjustment in table 'GPOS': " + checked.error().message);
      }
    }
  }
  return Ok{};
}

}  // namespace

Status CheckFontStructure(std::span<const uint8_t> font) {
  const Bytes file(font.data(), font.size());
  Tables tables;
  if (Status s = ReadDirectory(file, tables); !s) return s;
  Counts counts;
  if (Status s = CheckHeaders(tables, counts); !s) return s;
  if (Status s = CheckCharacterMaps(tables.cmap); !s) return s;
  // ReadDirectory has made sure that one kind of outline is present. When both are, 'glyf' is the
  // one checked and 'CFF ' is left unread.
  if (tables.hasGlyf) {
    if (Status s = CheckGlyphs(tables, counts); !s) return s;
  } else {
    if (Status s = CheckCff(tables.cff, counts.glyphs); !s) return s;
  }
  if (tables.hasKern) {
    if (Status s = CheckKerning(tables.kern); !s) return s;
  }
  if (tables.hasGpos) {
    if (Status s = CheckPositioning(tables.gpos); !s) return s;
  }
  return Ok{};
}

}  // namespace kv::text
