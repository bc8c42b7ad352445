/*
 * Loads the line-break table from the staged data file and checks the class it gives for known
 * characters, then feeds the loader bad input and checks that each refusal names its cause. The
 * bad inputs are built in memory from the staged bytes, apart from a missing path and an oversized
 * temporary file. An edit past the header also needs its checksum rewritten if a check behind the
 * checksum is to be the one that fails. Errors are recognised by one word within the message.
 */
#include "portable/text/line_break_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "portable/text/line_break_format.h"
#include "text_test_data.h"

namespace kv::text {
namespace {

using C = LineBreakClass;

// A file that can't be opened gives an empty vector rather than an error, so the caller has to
// check the size.
std::vector<uint8_t> StagedFile() {
  std::ifstream in((testing::DataDir() / kLineBreakFileName).text(), std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Stores the low byte first on any host, so 5 becomes 05 00 00 00. It overwrites in place: the
// four bytes from `at` must already exist.
void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
}

// Rewrites the checksum so that a test reaches the checks behind it.
void Reseal(std::vector<uint8_t>& bytes) {
  // The checksum sits at byte 12 of the header and covers only what follows the header, so edits
  // to header fields need no resealing. Fewer bytes than a header would make the length wrap.
  PutLe32(bytes, 12, Fnv1a32(bytes.data() + kLineBreakHeaderSize, bytes.size() - kLineBreakHeaderSize));
}

TEST(LineBreakTable, StagedFileGivesTheClassesOfTheUiCharacters) {
  auto table = LineBreakTable::FromFile(testing::DataDir() / kLineBreakFileName);
  ASSERT_TRUE(table.ok()) << table.error().message;
  const struct {
    char32_t cp;
    C cls;
  } cases[] = {
      {U'a', C::AL},    {U'Ж', C::AL},   {U' ', C::SP},    {U'\n', C::LF},   {U'\r', C::CR},
      {0x2014, C::B2},  {U'«', C::QU},   {U'»', C::QU},    {U'.', C::IS},    {U',', C::IS},
      {U'0', C::NU},    {U'(', C::OP},   {U')', C::CP},    {U'!', C::EX},    {U'?', C::EX},
      {U'/', C::SY},    {U'-', C::HY},   {0x2013, C::BA},  {0x00A0, C::GL},  {0x200B, C::ZW},
      {0x2060, C::WJ},  {0x0301, C::CM}, {0x4E00, C::ID},  {U'%', C::PO},    {U'$', C::PR},
      {0x2026, C::IN},  {0x0085, C::NL}, {0x2028, C::BK},  {0x200D, C::ZWJ}, {0x10FFFF, C::XX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table->ClassOf(c.cp), c.cls) << std::hex << uint32_t(c.cp);
  }
  // One past the last Unicode code point: the lookup answers XX instead of failing.
  EXPECT_EQ(table->ClassOf(0x110000), C::XX);

  // Wide brackets are marked; narrow ones and other wide characters are not.
  EXPECT_TRUE(table->Lookup(0x2329).eastAsianWide);
  EXPECT_TRUE(table->Lookup(0xFF08).eastAsianWide);
  EXPECT_FALSE(table->Lookup(U'(').eastAsianWide);
  EXPECT_FALSE(table->Lookup(0x4E00).eastAsianWide);
}

TEST(LineBreakTable, MissingFileIsAnError) {
  auto table = LineBreakTable::FromFile(testing::DataDir() / "no-such-line-breaks.bin");
  ASSERT_FALSE(table.ok());
  EXPECT_NE(table.error().message.find("missing"), std::string::npos) << table.error().message;
}

TEST(LineBreakTable, AFileLargerThanTheBoundIsRefusedBeforeItIsRead) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "kv-line-breaks-too-large.bin";
  std::ofstream(file).put('x');
  // Stretches the one-byte file to a single byte over the bound without writing that much data.
  std::filesystem::resize_file(file, kMaxLineBreakFileBytes + 1);
  auto table = LineBreakTable::FromFile(Utf8Path(file.string()));
  // Removed before the assertions, because a failed ASSERT returns at once and would leave the
  // file behind.
  std::filesystem::remove(file);
  ASSERT_FALSE(table.ok());
  EXPECT_NE(table.error().message.find("too large"), std::string::npos) << table.error().message;
}

TEST(LineBreakTable, CorruptFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = StagedFile();
  ASSERT_GT(good.size(), kLineBreakHeaderSize);
  // The unedited bytes must load, or the refusals below would prove nothing about the edits.
  ASSERT_TRUE(LineBreakTable::FromBytes(good).ok());

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "truncated"});
  cases.push_back({"header only", {good.begin(), good.begin() + kLineBreakHeaderSize}, "size"});
  cases.push_back({"cut short", {good.begin(), good.end() - 3}, "truncated"});
  auto longer = good;
  longer.push_back(0);
  cases.push_back({"trailing byte", longer, "size"});
  auto magic = good;
  magic[0] = 'X';
  cases.push_back({"bad magic", magic, "magic"});
  auto version = good;
  version[4] = 99;
  cases.push_back({"future version", version, "version"});
  auto flipped = good;
  // Deliberately not resealed: one changed bit in the body must be enough to break the checksum.
  flipped[kLineBreakHeaderSize + 100] ^= 0x01;
  cases.push_back({"flipped bit", flipped, "checksum"});
  auto count = good;
  PutLe32(count, 8, 0);
  cases.push_back({"zero ranges", count, "count"});
  auto huge = good;
  PutLe32(huge, 8, 0xFFFFFFFF);
  cases.push_back({"huge count", huge, "count"});
  auto order = good;
  // Entries are four bytes each, so this swaps the second and third. The first stays at U+0000,
  // which leaves the order as the only thing wrong.
  std::swap_ranges(order.begin() + kLineBreakHeaderSize + 4, order.begin() + kLineBreakHeaderSize + 8,
                   order.begin() + kLineBreakHeaderSize + 8);
  Reseal(order);
  cases.push_back({"ranges out of order", order, "order"});
  auto start = good;
  // Keeps the class CM and moves only the start, leaving U+0000 to U+0004 in no range.
  PutLe32(start, kLineBreakHeaderSize, PackLineBreakRange(5, uint8_t(C::CM)));
  Reseal(start);
  cases.push_back({"first range not at U+0000", start, "order"});
  auto cls = good;
  cls[kLineBreakHeaderSize] = 200;
  Reseal(cls);
  cases.push_back({"unknown class", cls, "class"});

  auto flag = good;
  // The flag shares a byte with the class, so OR-ing it in leaves the class as it was.
  flag[kLineBreakHeaderSize] |= kLineBreakEastAsianFlag;  // U+0000 is CM, not a bracket
  Reseal(flag);
  cases.push_back({"wide flag on no bracket", flag, "flag"});

  for (const Case& c : cases) {
    auto table = LineBreakTable::FromBytes(c.bytes);
    // Stops at the first file wrongly accepted, since the next line reads an error that only a
    // failed result has.
    ASSERT_FALSE(table.ok()) << c.name;
    EXPECT_NE(table.error().message.find(c.reason), std::string::npos) << c.name << ": " << table.error().message;
  }
}

}  // namespace
}  // namespace kv::text
