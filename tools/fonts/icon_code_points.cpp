// Prints the code points the UI's icons use in one icon font, as U+XXXX separated by
// commas, from the engine's own icon list: the build subsets the icon fonts to these, so
// a new icon cannot be left out of the bundle.
//
//   icon_code_points filled|outlined OUT
#include <cstdio>
#include <cstring>
#include <set>

#include "portable/text/icon_glyph.h"

int main(int argc, char** argv) {
  using kv::text::IconFont;
  using kv::text::IconGlyph;
  if (argc != 3 || (std::strcmp(argv[1], "filled") != 0 && std::strcmp(argv[1], "outlined") != 0)) {
    std::fprintf(stderr, "usage: icon_code_points filled|outlined OUT\n");
    return 2;
  }
  const IconFont font = std::strcmp(argv[1], "filled") == 0 ? IconFont::Filled : IconFont::Outlined;
  std::set<unsigned> codePoints;
  for (int i = 0; i < int(IconGlyph::kCount); ++i) {
    const auto cp = kv::text::IconCodePointOf(static_cast<IconGlyph>(i));
    if (cp.font == font && cp.codePoint != 0) codePoints.insert(unsigned(cp.codePoint));
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) return 1;
  const char* separator = "";
  for (unsigned cp : codePoints) {
    std::fprintf(out, "%sU+%04X", separator, cp);
    separator = ",";
  }
  std::fprintf(out, "\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
