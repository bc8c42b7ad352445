/*
 * Works on path text alone: it splits off the root, walks the names between separators, and joins
 * or rewrites them. RootName() and RelativeStart() fix where the root ends, and the other methods
 * build on them, so a change to either shifts absoluteness, joining, parents and normal form
 * together. Methods that give a path build a new one; RootName() and FileName() return views into
 * this path's own text, valid only while that text is unchanged.
 */
#include "portable/core/utf8_path.h"

#include <vector>

namespace kv {
namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares root names ignoring ASCII case, so "c:" and "C:" are the same drive; other bytes must
// match exactly.
bool SameRootName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view Utf8Path::RootName() const {
  if (style_ != PathStyle::kWindows) return {};
  const std::string_view text = text_;
  if (text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':') return text.substr(0, 2);
  // "\\server": two separators and a name; three or more separators are no server.
  if (text.size() >= 3 && IsSeparator(text[0]) && IsSeparator(text[1]) && !IsSeparator(text[2])) {
    std::size_t end = 2;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    return text.substr(0, end);
  }
  return {};
}

bool Utf8Path::HasRootDirectory() const {
  const std::size_t after = RootName().size();
  return after < text_.size() && IsSeparator(text_[after]);
}

bool Utf8Path::IsAbsolute() const {
  if (style_ == PathStyle::kPosix) return HasRootDirectory();
  const std::string_view root = RootName();
  // A server root has at least three characters and is absolute by itself, whereas a drive also
  // needs a separator after it.
  const bool server = root.size() > 2 || (root.size() == 2 && root[1] != ':');
  return server || (!root.empty() && HasRootDirectory());
}

bool Utf8Path::StaysInside() const {
  if (!RootName().empty() || HasRootDirectory()) return false;
  int depth = 0;
  std::size_t start = 0;
  // The bound is inclusive so that an empty last name, as in "a/" or "", is visited too; it leaves
  // the depth alone.
  while (start <= text_.size()) {
    std::size_t end = start;
    while (end < text_.size() && !IsSeparator(text_[end])) ++end;
    const std::string_view name = std::string_view(text_).substr(start, end - start);
    if (name == "..") {
      // Fails at the first step below the start, even if later names climb back: "../a" ends at
      // depth 0 but has already left the folder.
      if (--depth < 0) return false;
    } else if (!name.empty() && name != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

std::size_t Utf8Path::RelativeStart() const {
  std::size_t start = RootName().size();
  while (start < text_.size() && IsSeparator(text_[start])) ++start;
  return start;
}

Utf8Path Utf8Path::operator/(std::string_view relative_text) const {
  const Utf8Path relative(relative_text, style_);
  if (relative.IsAbsolute()) return relative;
  const std::string_view own_root = RootName();
  const std::string_view other_root = relative.RootName();
  if (!other_root.empty() && !SameRootName(own_root, other_root)) return relative;
  // Any root name left here is a drive equal to this path's, since server roots are absolute and
  // have returned above. It is cut off, so "C:\a" / "c:b" gives "C:\a\b".
  std::string_view rest = std::string_view(relative.text_).substr(other_root.size());
  if (!rest.empty() && IsSeparator(rest.front())) {
    // "\data": the top of this path's drive.
    return Utf8Path(std::string(own_root) + std::string(rest), style_);
  }
  std::string joined = text_;
  const bool needs_separator = !joined.empty() && !IsSeparator(joined.back()) && joined.size() > own_root.size();
  if (needs_separator && !rest.empty()) joined += PreferredSeparator();
  joined += rest;
  return Utf8Path(std::move(joined), style_);
}

Utf8Path Utf8Path::Parent() const {
  // Both loops stop here, which protects the root: for "C:\a" this is 3, so the result is "C:\".
  const std::size_t relative_start = RelativeStart();
  std::size_t end = text_.size();
  while (end > relative_start && !IsSeparator(text_[end - 1])) --end;
  // Separators before the last name go too, but not the root directory.
  while (end > relative_start && IsSeparator(text_[end - 1])) --end;
  return Utf8Path(text_.substr(0, end), style_);
}

std::string_view Utf8Path::FileName() const {
  const std::size_t relative_start = RelativeStart();
  std::size_t start = text_.size();
  while (start > relative_start && !IsSeparator(text_[start - 1])) --start;
  return std::string_view(text_).substr(start);
}

Utf8Path Utf8Path::LexicallyNormal() const {
  std::string root(RootName());
  for (char& c : root) {
    if (IsSeparator(c)) c = PreferredSeparator();
  }
  const bool rooted = HasRootDirectory();
  std::vector<std::string_view> names;
  const std::string_view text = text_;
  std::size_t start = RelativeStart();
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string_view name = text.substr(start, end - start);
    if (name == "..") {
      // A ".." cancels only a real name, never another "..": "a/../../b" becomes "../b", while
      // "/../b" becomes "/b".
      if (!names.empty() && names.back() != "..") {
        names.pop_back();
      } else if (!rooted) {
        names.push_back(name);
      }
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  std::string normal = root;
  if (rooted) normal += PreferredSeparator();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) normal += PreferredSeparator();
    normal += names[i];
  }
  // A bare drive such as "C:" is not empty here and stays as it is.
  if (normal.empty()) normal.push_back('.');
  return Utf8Path(std::move(normal), style_);
}

}  // namespace kv
