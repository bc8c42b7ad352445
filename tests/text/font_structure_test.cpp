/*
 * Damages copies of bundled fonts in memory and checks that CheckFontStructure refuses them, while
 * the intact files pass. Most tests also look for a part of the message that names the damage, and
 * several check that FontFace::FromBytes refuses the same bytes. The helpers find tables through
 * the font's directory and patch big-endian fields in place. They check no bounds themselves, so
 * they need a font that is whole where they read and write.
 */
#include "portable/text/font_structure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "portable/text/font_face.h"
#include "portable/text/font_files.h"
#include "text_test_data.h"

namespace kv::text {
namespace {

using Font = std::vector<uint8_t>;

std::vector<std::string> BundledFontPaths() {
  std::vector<std::string> paths;
  for (const TextFaceFile& file : kTextFaceFiles) paths.emplace_back(file.bundlePath);
  paths.emplace_back(kFilledIconFontFile);
  paths.emplace_back(kOutlinedIconFontFile);
  return paths;
}

// A file that cannot be read is recorded as a failure and gives an empty font. ASSERT cannot be
// used here because it needs a function returning void.
Font ReadFont(const std::string& path) {
  auto bytes = testing::ReadBundleFile(path);
  EXPECT_TRUE(bytes.ok()) << path;
  return bytes.ok() ? std::move(bytes).value() : Font{};
}

// Font files are big-endian: the bytes 0x12 0x34 read as 0x1234.
uint32_t U16(const Font& f, size_t at) { return (uint32_t{f[at]} << 8) | f[at + 1]; }
uint32_t U32(const Font& f, size_t at) { return (U16(f, at) << 16) | U16(f, at + 2); }
void Put16(Font& f, size_t at, uint32_t v) {
  f[at] = uint8_t(v >> 8);
  f[at + 1] = uint8_t(v);
}
void Put32(Font& f, size_t at, uint32_t v) {
  Put16(f, at, v >> 16);
  Put16(f, at + 2, v & 0xFFFF);
}

// The directory record of `tag` (its offset in the file), or 0.
size_t Record(const Font& f, const char* tag) {
  // The table count is at byte 4, and 16-byte records follow the 12-byte header, so the second
  // record starts at 28. No record can start at 0, which leaves 0 free to mean absent.
  for (size_t i = 0; i < U16(f, 4); ++i) {
    const size_t record = 12 + i * 16;
    // Compares exactly four bytes, so shorter tags need their padding, as in "CFF ".
    if (std::string(reinterpret_cast<const char*>(&f[record]), 4) == tag) return record;
  }
  return 0;
}
// The table must exist: with Record returning 0 this would read the file header instead. Tests on
// tables a font may lack assert the record first.
size_t TableAt(const Font& f, const char* tag) { return U32(f, Record(f, tag) + 8); }
size_t TableLength(const Font& f, const char* tag) { return U32(f, Record(f, tag) + 12); }

// Start and end of glyph `g` inside 'glyf'.
std::pair<size_t, size_t> GlyphRange(const Font& f, uint32_t g) {
  const size_t loca = TableAt(f, "loca");
  // A 1 here means 'loca' holds 32-bit byte offsets. Otherwise it holds 16-bit halves of them, so
  // a stored 150 means byte 300. A glyph ends where the next entry starts.
  const bool longOffsets = U16(f, TableAt(f, "head") + 50) == 1;
  if (longOffsets) return {U32(f, loca + g * 4), U32(f, loca + g * 4 + 4)};
  return {U16(f, loca + g * 2) * 2, U16(f, loca + g * 2 + 2) * 2};
}

// The first glyph with at least `bytes` of outline.
uint32_t GlyphOfAtLeast(const Font& f, size_t bytes) {
  // The loop has no upper limit, so the font must contain a glyph this large.
  for (uint32_t g = 0;; ++g) {
    const auto [start, end] = GlyphRange(f, g);
    if (end - start >= bytes) return g;
  }
}

TEST(FontStructure, EveryBundledFontPasses) {
  for (const std::string& path : BundledFontPaths()) {
    const Font font = ReadFont(path);
    const Status checked = CheckFontStructure(font);
    EXPECT_TRUE(checked.ok()) << path << ": " << (checked.ok() ? "" : checked.error().message);
  }
}

// A damaged installation: every bundled font cut short is refused before anything reads
// it (the outlined icons crashed in parsing, the others read past their end).
TEST(FontStructure, FontsCutShortAreRefused) {
  for (const std::string& path : BundledFontPaths()) {
    const Font whole = ReadFont(path);
    // Half the file, a little past the header, exactly the 12-byte header, one byte less than
    // that, and nothing.
    for (const size_t kept : {whole.size() / 2, size_t{200}, size_t{12}, size_t{11}, size_t{0}}) {
      const Font cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept));
      EXPECT_FALSE(CheckFontStructure(cut).ok()) << path << " cut to " << kept;
      EXPECT_FALSE(FontFace::FromBytes(cut).ok()) << path << " cut to " << kept;
    }
  }
}

TEST(FontStructure, DamageInsideTheFileIsRefusedWithItsReason) {
  struct Case {
    const char* damage;
    std::function<void(Font&)> apply;
    const char* reason;  // part of the message
  };
  // Each case breaks one thing and leaves the rest intact, so the expected reason is the one
  // reported. The first moves 'glyf' to 4 bytes before the end of the file but keeps its length,
  // so the table runs past it.
  const Case cases[] = {
      {"a table beyond the end", [](Font& f) { Put32(f, Record(f, "glyf") + 8, uint32_t(f.size()) - 4); },
       "'glyf' lies outside the file"},
      {"a table length beyond the end", [](Font& f) { Put32(f, Record(f, "cmap") + 12, 0x7FFFFFF0); },
       "'cmap' lies outside the file"},
      {"a huge table count", [](Font& f) { Put16(f, 4, 0xFFFF); }, "table count"},
      {"no glyph locations", [](Font& f) { f[Record(f, "loca")] = 'x'; }, "no 'loca' table"},
      {"a collection", [](Font& f) { Put32(f, 0, 0x74746366); }, "collection"},
      {"an unknown location format", [](Font& f) { Put16(f, TableAt(f, "head") + 50, 2); }, "location format"},
      {"more metrics than glyphs", [](Font& f) { Put16(f, TableAt(f, "hhea") + 34, 0xFFFF); },
       "horizontal metrics"},
      {"a glyph beyond 'glyf'",
       [](Font& f) {
         const bool longOffsets = U16(f, TableAt(f, "head") + 50) == 1;
         const size_t loca = TableAt(f, "loca");
         // 'loca' has one entry more than there are glyphs; the entry at this index is the end of
         // the last glyph.
         const uint32_t glyphs = U16(f, TableAt(f, "maxp") + 4);
         if (longOffsets) {
           Put32(f, loca + glyphs * 4, uint32_t(TableLength(f, "glyf")) + 64);
         } else {
           // The short format reaches at most 0xFFFF x 2 = 131070, so this case needs a 'glyf'
           // shorter than that.
           Put16(f, loca + glyphs * 2, 0xFFFF);
         }
       },
       "lies outside table 'glyf'"},
      {"a glyph made of itself",
       [](Font& f) {
         // The patch fills the 10-byte glyph header and 4 bytes of component, 14 in all, so 16
         // bytes keep it inside this glyph.
         const uint32_t g = GlyphOfAtLeast(f, 16);
         const size_t at = TableAt(f, "glyf") + GlyphRange(f, g).first;
         Put16(f, at, 0xFFFF);    // composite
         Put16(f, at + 10, 0x0002);  // offsets as arguments, one component
         Put16(f, at + 12, g);
       },
       "contains itself"},
      {"a glyph with more points than bytes",
       [](Font& f) {
         const uint32_t g = GlyphOfAtLeast(f, 16);
         const size_t at = TableAt(f, "glyf") + GlyphRange(f, g).first;
         Put16(f, at, 1);             // one contour
         // Points count from 0, so this claims 65535 of them.
         Put16(f, at + 10, 0xFFFE);   // ending at point 65534
       },
       "points run past its end"},
      {"a character map beyond 'cmap'", [](Font& f) { Put32(f, TableAt(f, "cmap") + 8, 0x7FFFFFF0); },
       "lies outside table 'cmap'"},
      {"wrong search values in a segment map",
       [](Font& f) {
         const size_t cmap = TableAt(f, "cmap");
         for (size_t i = 0; i < U16(f, cmap + 2); ++i) {
           const size_t map = cmap + U32(f, cmap + 4 + i * 8 + 4);
           // The field at 12 is derived from the segment count, so adding 64 makes the two
           // disagree. Records sharing one map change it more than once, which still leaves it
           // wrong.
           if (U16(f, map) == 4) Put16(f, map + 12, U16(f, map + 12) + 64);
         }
       },
       "search values"},
  };
  for (const Case& c : cases) {
    // Read afresh for each case so that damage does not add up.
    Font font = ReadFont("fonts/Roboto-Regular.ttf");
    c.apply(font);
    const Status checked = CheckFontStructure(font);
    ASSERT_FALSE(checked.ok()) << c.damage;
    EXPECT_NE(checked.error().message.find(c.reason), std::string::npos) << c.damage << ": " << checked.error().message;
    const auto face = FontFace::FromBytes(font);
    ASSERT_FALSE(face.ok()) << c.damage;
    // The same message behind a prefix shows that loading reports the structure check's own
    // reason.
    EXPECT_EQ(face.error().message, "font: " + checked.error().message);
  }
}

// The outlined icons have CFF outlines, reached through indexes and dictionaries that a
// renderer would follow far past the table.
TEST(FontStructure, CffStructuresThatLeaveTheirTableAreRefused) {
  const Font whole = ReadFont(std::string(kOutlinedIconFontFile));
  ASSERT_NE(Record(whole, "CFF "), 0u) << "the fixture needs CFF outlines";
  for (const uint32_t kept : {16u, 64u, uint32_t(TableLength(whole, "CFF ") / 2)}) {
    Font font = whole;
    // Only the length in the directory shrinks; the bytes stay in the file, so the refusal must
    // come from respecting the table's stated end.
    Put32(font, Record(font, "CFF ") + 12, kept);
    const Status checked = CheckFontStructure(font);
    ASSERT_FALSE(checked.ok()) << kept;
    EXPECT_NE(checked.error().message.find("table 'CFF '"), std::string::npos) << checked.error().message;
  }
}

TEST(FontStructure, PairAdjustmentsThatLeaveTheirTableAreRefused) {
  Font font = ReadFont("fonts/Roboto-Regular.ttf");
  ASSERT_NE(Record(font, "GPOS"), 0u) << "the fixture needs kerning by pair adjustment";
  const size_t gpos = TableAt(font, "GPOS");
  // This offset counts from the start of 'GPOS', not of the file.
  Put16(font, gpos + 8, 0xFFF0);  // the lookup list far beyond the table
  const Status checked = CheckFontStructure(font);
  ASSERT_FALSE(checked.ok());
  EXPECT_NE(checked.error().message.find("'GPOS'"), std::string::npos) << checked.error().message;
}

}  // namespace
}  // namespace kv::text
