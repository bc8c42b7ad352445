// Builds the engine's line-break data file from Unicode's LineBreak.txt and
// EastAsianWidth.txt.
//
//   line_break_data_gen <LineBreak.txt> <EastAsianWidth.txt> <output file>
//
// Runs on the build machine for every preset (it is compiled with the host's compiler,
// also in the cross build), so it uses nothing but the standard library and the format
// header it shares with the engine's loader.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "portable/text/line_break_class.h"
#include "portable/text/line_break_format.h"

namespace {

using kv::text::LineBreakClass;

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// "0041..005A; AL" or "00A0;GL" (text after '#' already removed). False on anything else.
bool ParseEntry(const std::string& entry, uint32_t& first, uint32_t& last, std::string& value, std::string& why) {
  const auto semi = entry.find(';');
  if (semi == std::string::npos) { why = "no ';'"; return false; }
  const std::string range = Trim(entry.substr(0, semi));
  const std::string name = Trim(entry.substr(semi + 1));
  const auto dots = range.find("..");
  try {
    size_t used = 0;
    const std::string a = dots == std::string::npos ? range : range.substr(0, dots);
    first = static_cast<uint32_t>(std::stoul(a, &used, 16));
    if (used != a.size()) { why = "bad code point"; return false; }
    last = first;
    if (dots != std::string::npos) {
      const std::string b = range.substr(dots + 2);
      last = static_cast<uint32_t>(std::stoul(b, &used, 16));
      if (used != b.size()) { why = "bad code point"; return false; }
    }
  } catch (const std::exception&) {
    why = "bad code point";
    return false;
  }
  if (first > last || last > kv::text::kMaxCodePoint) { why = "bad range"; return false; }
  value = name;
  return true;
}

// Calls `apply(first, last, value)` for every entry of a Unicode data file, the
// "@missing" defaults included (they come first in the file). False after reporting an
// error.
template <typename Apply>
bool ReadPropertyFile(const char* path, Apply apply) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "error: cannot read " << path << " (Debian package unicode-data)\n";
    return false;
  }
  std::string line;
  int lineNo = 0, entries = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string entry;
    const std::string missing = "# @missing:";
    if (line.rfind(missing, 0) == 0) {
      entry = line.substr(missing.size());
    } else {
      entry = Trim(line.substr(0, line.find('#')));
      if (entry.empty()) continue;
    }
    uint32_t first = 0, last = 0;
    std::string value, why;
    if (!ParseEntry(entry, first, last, value, why) || !apply(first, last, value, why)) {
      std::cerr << path << ":" << lineNo << ": error: " << why << "\n";
      return false;
    }
    ++entries;
  }
  if (entries < 1000) {
    std::cerr << "error: " << path << " has only " << entries << " entries; not a Unicode property file\n";
    return false;
  }
  return true;
}

void PutLe32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: line_break_data_gen <LineBreak.txt> <EastAsianWidth.txt> <output>\n";
    return 2;
  }
  // Every code point starts out as the file's default for it (the "@missing" lines; XX
  // where the file names none), then takes the class of the entries listing it.
  std::vector<uint8_t> classes(kv::text::kMaxCodePoint + 1, static_cast<uint8_t>(LineBreakClass::XX));
  const bool breaksRead = ReadPropertyFile(argv[1], [&](uint32_t first, uint32_t last, const std::string& name,
                                                        std::string& why) {
    auto cls = kv::text::LineBreakClassFromName(name);
    if (!cls) {
      why = "unknown class '" + name + "'";
      return false;
    }
    for (uint32_t cp = first; cp <= last; ++cp) classes[cp] = static_cast<uint8_t>(*cls);
    return true;
  });
  if (!breaksRead) return 1;
  // East Asian width matters only for opening and closing punctuation.
  const bool widthsRead = ReadPropertyFile(argv[2], [&](uint32_t first, uint32_t last, const std::string& width,
                                                        std::string&) {
    const bool wide = width == "F" || width == "W" || width == "H";
    for (uint32_t cp = first; cp <= last; ++cp) {
      const uint8_t cls = classes[cp] & kv::text::kLineBreakClassMask;
      const bool bracket = cls == uint8_t(LineBreakClass::OP) || cls == uint8_t(LineBreakClass::CP);
      classes[cp] = wide && bracket ? (cls | kv::text::kLineBreakEastAsianFlag) : cls;
    }
    return true;
  });
  if (!widthsRead) return 1;

  std::string body;
  uint32_t count = 0;
  for (uint32_t cp = 0; cp <= kv::text::kMaxCodePoint; ++cp) {
    if (cp == 0 || classes[cp] != classes[cp - 1]) {
      PutLe32(body, kv::text::PackLineBreakRange(cp, classes[cp]));
      ++count;
    }
  }
  std::string file(kv::text::kLineBreakMagic, 4);
  file.push_back(static_cast<char>(kv::text::kLineBreakFormatVersion & 0xFF));
  file.push_back(static_cast<char>(kv::text::kLineBreakFormatVersion >> 8));
  file.append(2, '\0');
  PutLe32(file, count);
  PutLe32(file, kv::text::Fnv1a32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  file += body;

  // Write beside the target and rename, so an interrupted build never leaves half a file.
  const std::string temp = std::string(argv[3]) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out) {
      std::cerr << "error: cannot write " << temp << "\n";
      return 1;
    }
  }
  if (std::rename(temp.c_str(), argv[3]) != 0) {
    std::cerr << "error: cannot rename " << temp << " to " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
