/*
 * Checks path handling that works on UTF-8 text under an explicitly chosen style, so Windows and
 * POSIX rules are both tested on whichever system runs the tests. Each test walks a table of
 * inputs and expected texts covering joining, normalising, splitting, containment and
 * absoluteness. The style decides what separates names and what counts as a root, which is why the
 * same text can appear with opposite results.
 */
#include "portable/core/utf8_path.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

constexpr PathStyle kPosix = PathStyle::kPosix;
constexpr PathStyle kWindows = PathStyle::kWindows;

struct JoinCase {
  PathStyle style;
  const char* base;
  const char* relative;
  const char* joined;
};

// An empty base adds no separator, and one already at the end is not doubled. "C:" with "data"
// gives "C:data", because a separator there would turn a path relative to the drive's current
// folder into one from its root.
TEST(Utf8PathTest, JoinsWithTheStylesSeparatorAndLetsRootedPartsWin) {
  const JoinCase cases[] = {
      {kPosix, "/app", "data", "/app/data"},
      {kPosix, "/app/", "data", "/app/data"},
      {kPosix, "", "data", "data"},
      {kPosix, "/app", "/etc", "/etc"},
      {kPosix, "/app", "a\\b", "/app/a\\b"},  // a backslash is part of a POSIX name
      {kPosix, "/данные", "Кестров · VPN", "/данные/Кестров · VPN"},
      {kWindows, "C:\\app", "data", "C:\\app\\data"},
      {kWindows, "C:/app/", "data", "C:/app/data"},
      {kWindows, "C:\\app", "D:\\data", "D:\\data"},
      {kWindows, "C:\\app", "\\data", "C:\\data"},  // rooted without a drive keeps the drive
      {kWindows, "C:\\app", "c:data", "C:\\app\\data"},  // the same drive, relative to it
      {kWindows, "C:\\app", "D:data", "D:data"},
      {kWindows, "C:", "data", "C:data"},
      {kWindows, "\\\\server\\share", "data", "\\\\server\\share\\data"},
      {kWindows, "C:\\app", "\\\\server\\share", "\\\\server\\share"},
  };
  for (const JoinCase& c : cases) {
    // Comparing the text makes separators count: joining keeps the slashes it was given, so
    // "C:/app/" with "data" stays "C:/app/data". Unifying them is left to LexicallyNormal.
    EXPECT_EQ((Utf8Path(c.base, c.style) / c.relative).text(), c.joined) << c.base << " / " << c.relative;
  }
}

struct NormalCase {
  PathStyle style;
  const char* path;
  const char* normal;
};

// A ".." removes the name before it, vanishes directly under a root, and is kept where there is
// nothing to remove. In "../a/../../b" the second ".." cancels "a" and the third stays, giving
// "../../b". "C:a\..\.." ends as "C:.." because a drive without a separator is no root to stop at.
// A path that cancels out becomes "." instead of an empty text.
TEST(Utf8PathTest, NormalisesDotsEmptyNamesAndSeparators) {
  const NormalCase cases[] = {
      {kPosix, "/app/./data/", "/app/data"},
      {kPosix, "/app//data/../bundle", "/app/bundle"},
      {kPosix, "/../..", "/"},
      {kPosix, "../a/../../b", "../../b"},
      {kPosix, "a/..", "."},
      {kPosix, "", "."},
      {kWindows, "C:/app\\./data/", "C:\\app\\data"},
      {kWindows, "C:\\..\\data", "C:\\data"},
      {kWindows, "//server/share/../x", "\\\\server\\x"},  // the share is a name, the server the root
      {kWindows, "C:a\\..\\..", "C:.."},
  };
  for (const NormalCase& c : cases) {
    EXPECT_EQ(Utf8Path(c.path, c.style).LexicallyNormal().text(), c.normal) << c.path;
  }
}

TEST(Utf8PathTest, ParentAndFileNameStopAtTheRoot) {
  struct Case {
    PathStyle style;
    const char* path;
    const char* parent;
    const char* file_name;
  };
  // Climbing has two end points: a root is its own parent, while a lone relative name has an empty
  // one. A loop walking upwards must stop on either. A trailing separator means an empty file
  // name, so "a/b/" has the parent "a/b".
  const Case cases[] = {
      {kPosix, "/app/data/app.so", "/app/data", "app.so"},
      {kPosix, "/app", "/", "app"},
      {kPosix, "/", "/", ""},
      {kPosix, "app", "", "app"},
      {kPosix, "a/b/", "a/b", ""},
      {kPosix, "данные/Кестров.txt", "данные", "Кестров.txt"},
      {kPosix, "a\\b", "", "a\\b"},
      {kWindows, "C:\\Program Files\\Kestrov\\Kestrov-VPN.exe", "C:\\Program Files\\Kestrov", "Kestrov-VPN.exe"},
      {kWindows, "C:/app\\x.exe", "C:/app", "x.exe"},
      {kWindows, "C:\\x.exe", "C:\\", "x.exe"},
      {kWindows, "C:\\", "C:\\", ""},
      {kWindows, "C:x.exe", "C:", "x.exe"},
      {kWindows, "\\\\server\\share", "\\\\server\\", "share"},
  };
  for (const Case& c : cases) {
    const Utf8Path path(c.path, c.style);
    EXPECT_EQ(path.Parent().text(), c.parent) << c.path;
    EXPECT_EQ(path.FileName(), c.file_name) << c.path;
  }
}

// The check a folder's files are opened through: whatever passes names something inside.
TEST(Utf8PathTest, StaysInsideOnlyWhenRelativeAndNeverClimbingOut) {
  struct Case {
    PathStyle style;
    const char* path;
    bool inside;
  };
  // What matters is the depth along the way, not just at the end. "a/../b/../../x" goes 1, 0, 1,
  // 0, -1 and is refused at the last step, while "a/b/../.." comes back to 0, the folder itself,
  // and passes. Any root part refuses the path, including the bare drive in "C:x", which could
  // name a folder elsewhere.
  const Case cases[] = {
      {kPosix, "assets/x.png", true},
      {kPosix, "a/../b", true},
      {kPosix, "a/b/../..", true},
      {kPosix, "./x", true},
      {kPosix, "..", false},
      {kPosix, "../x", false},
      {kPosix, "a/../../x", false},
      {kPosix, "a/../b/../../x", false},
      {kPosix, "/etc/passwd", false},
      {kPosix, "..\\x", true},  // one odd POSIX name, not a climb
      {kWindows, "..\\x", false},
      {kWindows, "a\\..\\..\\x", false},
      {kWindows, "\\x", false},
      {kWindows, "C:x", false},
      {kWindows, "C:\\x", false},
      {kWindows, "\\\\server\\share", false},
      {kWindows, "a\\b", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8Path(c.path, c.style).StaysInside(), c.inside) << c.path;
  }
}

TEST(Utf8PathTest, AbsoluteNeedsEveryPartOfTheRoot) {
  EXPECT_TRUE(Utf8Path("/", kPosix).IsAbsolute());
  // Under POSIX rules "C:" is an ordinary folder name, so this path is relative.
  EXPECT_FALSE(Utf8Path("C:/x", kPosix).IsAbsolute());
  EXPECT_TRUE(Utf8Path("C:\\x", kWindows).IsAbsolute());
  EXPECT_TRUE(Utf8Path("\\\\server\\share", kWindows).IsAbsolute());
  // A leading separator lacks the drive and "C:x" lacks the separator; each still depends on a
  // current drive or folder.
  EXPECT_FALSE(Utf8Path("\\x", kWindows).IsAbsolute());
  EXPECT_FALSE(Utf8Path("C:x", kWindows).IsAbsolute());
  EXPECT_FALSE(Utf8Path("\\\\\\x", kWindows).IsAbsolute());  // three separators name no server
}

}  // namespace
}  // namespace kv
