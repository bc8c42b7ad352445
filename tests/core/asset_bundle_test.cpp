/*
 * Checks how bundle paths are vetted, how bundle files are read and how the data directory is
 * resolved. The fixture builds a real folder tree in the temporary directory, with one small
 * picture inside the bundle and a text file beside it, and removes it after each test. Failures
 * are told apart by a phrase in the error message, so rewording those messages breaks these tests.
 */
#include "portable/core/asset_bundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "portable/core/data_directory.h"
#include "portable/core/utf8_path.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Goes through u8string so that the text is UTF-8 whatever the platform's narrow encoding is;
// ToStd is the way back.
Utf8Path FromStd(const fs::path& path) {
  const std::u8string text = path.u8string();
  return Utf8Path(std::string(text.begin(), text.end()));
}

fs::path ToStd(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

TEST(BundlePathTest, RefusesPathsThatCouldLeaveTheBundle) {
  // The entry with an explicit length of 17 keeps its embedded zero: 12 characters, the zero, then
  // 4 more. Without the length the string would end at "assets/x.png" and test nothing. The last
  // entry holds a byte that cannot occur in UTF-8.
  const std::string refused[] = {
      "",
      "/etc/passwd",
      "C:/Windows/win.ini",
      "C:assets/x.png",
      "assets/x.png:stream",
      "assets\\images\\x.png",
      "..",
      "../secret",
      "assets/../../secret",
      "//server/share/x.png",
      "assets/images/..",
      "./assets/x.png",
      "assets//x.png",
      "assets/images/",
      std::string("assets/x.png\0.txt", 17),
      "assets/\xFF.png",
  };
  for (const std::string& path : refused) {
    const Status status = CheckBundlePath(path);
    ASSERT_FALSE(status.ok()) << path;
    EXPECT_NE(status.error().message.find("refused"), std::string::npos) << status.error().message;
  }
  // Two dots are refused only as a whole segment, so "..y" and "z.." pass, as do non-ASCII names.
  for (const char* fine : {"assets/images/kestrov-icon.png", "a", "fonts/Roboto-Regular.ttf", "x/..y/z..", "ru/Кестров.txt"}) {
    EXPECT_TRUE(CheckBundlePath(fine).ok()) << fine;
  }
}

class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A non-ASCII folder name checks the UTF-8/UTF-16 path handling on Windows.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    root = fs::temp_directory_path() / ToStd("kv-core-бандл-" + std::to_string(stamp));
    fs::create_directories(root / "bundle" / "assets" / "images");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // test reads them.
    std::ofstream(root / "bundle" / "assets" / "images" / "kestrov-icon.png", std::ios::binary)
        .write(kContents, sizeof kContents);
    std::ofstream(root / "outside.txt") << "not in the bundle";
  }
  void TearDown() override { fs::remove_all(root); }

  // The zero byte and the line-ending bytes would expose a read that stops at a terminator or
  // translates text. There is no terminator, so sizeof is exactly the eight bytes.
  static constexpr char kContents[] = {'\x89', 'P', 'N', 'G', '\0', '\r', '\n', '\x1a'};
  fs::path root;
};

TEST_F(AssetBundleTest, ReadsAFileByItsBundlePath) {
  // The root is absolute, so the base "/unused" plays no part and the bundle is the root's
  // "bundle" folder.
  const AssetBundle bundle(DataDirectory::Resolve(FromStd(root), "/unused").bundle());
  const auto bytes = bundle.Read("assets/images/kestrov-icon.png");
  ASSERT_TRUE(bytes.ok()) << bytes.error().message;
  EXPECT_EQ(bytes.value(), std::vector<std::uint8_t>(std::begin(kContents), std::end(kContents)));
}

TEST_F(AssetBundleTest, TellsMissingFromRefusedFromNotAFile) {
  const AssetBundle bundle(FromStd(root / "bundle"));
  const auto missing = bundle.Read("assets/images/kestrov-train.webp");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("missing"), std::string::npos) << missing.error().message;

  // This file does exist one level up, so the failure must come from the path check and not from a
  // failed lookup.
  const auto escaping = bundle.Read("../outside.txt");
  ASSERT_FALSE(escaping.ok());
  EXPECT_NE(escaping.error().message.find("refused"), std::string::npos) << escaping.error().message;

  const auto folder = bundle.Read("assets/images");
  ASSERT_FALSE(folder.ok());
  EXPECT_NE(folder.error().message.find("not a file"), std::string::npos) << folder.error().message;
}

// A damaged installation's file may be huge (or sparse): its size is checked before a
// byte is allocated or read.
TEST_F(AssetBundleTest, RefusesAFileLargerThanTheBoundBeforeReadingIt) {
  const fs::path fonts = root / "bundle" / "fonts";
  fs::create_directories(fonts);
  std::ofstream(fonts / "Roboto-Regular.ttf").put('x');
  // Resizing sets the length without writing 16 MB from here. One byte over the bound gives the
  // 16777217 in the message below.
  fs::resize_file(fonts / "Roboto-Regular.ttf", kMaxBundleFileBytes + 1);
  const auto bytes = AssetBundle(FromStd(root / "bundle")).Read("fonts/Roboto-Regular.ttf");
  ASSERT_FALSE(bytes.ok());
  EXPECT_NE(bytes.error().message.find("is too large (16777217 bytes; at most 16.0 MB)"), std::string::npos)
      << bytes.error().message;

  // Exactly 16777216 bytes is still accepted: the bound is inclusive.
  fs::resize_file(fonts / "Roboto-Regular.ttf", kMaxBundleFileBytes);
  EXPECT_TRUE(AssetBundle(FromStd(root / "bundle")).Read("fonts/Roboto-Regular.ttf").ok());
}

// The test creates none of these folders, so dots and trailing slashes must be resolved from the
// text of the path alone.
TEST(DataDirectoryTest, RelativeGoesUnderTheBaseAbsoluteStays) {
  const Utf8Path base = FromStd(fs::current_path() / "app");
  EXPECT_EQ(DataDirectory::Resolve("data", base).path(), base / "data");
  EXPECT_EQ(DataDirectory::Resolve("data", base).bundle(), base / "data" / "bundle");
  EXPECT_EQ(DataDirectory::Resolve("./data/", base).path(), base / "data");
  EXPECT_EQ(DataDirectory::Resolve("данные/../данные", base).path(), base / "данные");
  const Utf8Path absolute = FromStd(fs::current_path() / "elsewhere" / "data");
  EXPECT_EQ(DataDirectory::Resolve(absolute, base).path(), absolute);
}

}  // namespace
}  // namespace kv
