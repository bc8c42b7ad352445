#pragma once
// A file system path as UTF-8 text, with the few lexical operations the program needs.
// The C++ library's path type would do, but any use of it links the runtime's locales
// (about half a megabyte) into the engine and the UI program's library.
//
// Windows-style paths take '\' and '/' as separators and may start with a root name: a
// drive ("C:") or a server ("\\server"). POSIX-style paths separate with '/' only, so a
// '\' there is part of a name. Nothing here touches the file system.
#include <string>
#include <string_view>

namespace kv {

enum class PathStyle { kPosix, kWindows };

#ifdef _WIN32
inline constexpr PathStyle kNativePathStyle = PathStyle::kWindows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::kPosix;
#endif

class Utf8Path {
 public:
  Utf8Path() = default;
  Utf8Path(std::string text, PathStyle style = kNativePathStyle) : text_(std::move(text)), style_(style) {}
  Utf8Path(std::string_view text, PathStyle style = kNativePathStyle) : Utf8Path(std::string(text), style) {}
  Utf8Path(const char* text, PathStyle style = kNativePathStyle) : Utf8Path(std::string(text), style) {}

  const std::string& text() const { return text_; }
  PathStyle style() const { return style_; }
  bool empty() const { return text_.empty(); }

  // "C:" or "\\server" (Windows style only); empty when there is none.
  std::string_view RootName() const;
  // A separator right after the root name: the path starts at the top of its drive.
  bool HasRootDirectory() const;
  // Names the same place whatever the current folder: "/a"; on Windows "C:\a" or
  // "\\server\share" (but not "\a" or "C:a", which depend on the current drive or folder).
  bool IsAbsolute() const;
  // Relative, with no root name or directory, and no ".." climbing above where it starts:
  // joined to a folder it names something inside that folder ("a/../b" does, "a/../.." not).
  bool StaysInside() const;

  // `relative`, read in this path's style, appended after a separator. A `relative` that is
  // absolute replaces this path; on Windows one with only a root directory ("\data") keeps
  // this path's root name, and one with a different root name replaces it, as the shell
  // resolves them.
  Utf8Path operator/(std::string_view relative) const;

  // The path without its last name: "a/b" -> "a", "/a" -> "/", "a" -> "". A trailing
  // separator ends an empty last name: "a/b/" -> "a/b".
  Utf8Path Parent() const;
  // The last name: "a/b.png" -> "b.png"; empty after a trailing separator or a bare root.
  std::string_view FileName() const;
  // "." and empty names dropped, ".." taking the name before it away (at the root it is
  // dropped; leading ".." of a relative path stay), separators made the style's own, no
  // trailing separator. A relative path that comes to nothing is ".".
  Utf8Path LexicallyNormal() const;

  friend bool operator==(const Utf8Path& a, const Utf8Path& b) {
    return a.style_ == b.style_ && a.text_ == b.text_;
  }

 private:
  bool IsSeparator(char c) const { return c == '/' || (style_ == PathStyle::kWindows && c == '\\'); }
  char PreferredSeparator() const { return style_ == PathStyle::kWindows ? '\\' : '/'; }
  // Where the names after the root (name and directory) begin.
  std::size_t RelativeStart() const;

  std::string text_;
  PathStyle style_ = kNativePathStyle;
};

}  // namespace kv
