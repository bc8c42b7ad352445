#include "portable/text/utf8_decode.h"

#include <cstdint>

namespace kv::text {

std::u32string DecodeUtf8(std::string_view text, std::vector<uint32_t>* offsets) {
  std::u32string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  if (offsets) offsets->clear();
  while (i < n) {
    if (offsets) offsets->push_back(uint32_t(i));
    const uint8_t b = p[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int length = 0;
    char32_t cp = 0;
    // Allowed range of the second byte, which excludes overlongs, surrogates and values
    // above U+10FFFF (Unicode's table of well-formed byte sequences).
    uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) { length = 2; cp = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) {
      length = 3; cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4; cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      out.push_back(kReplacementCharacter);  // stray continuation byte or C0, C1, F5..FF
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool complete = true;
    for (int k = 1; k < length; ++k, ++j) {
      const uint8_t c = j < n ? p[j] : 0;
      const uint8_t min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
      if (j >= n || c < min || c > max) { complete = false; break; }
      cp = (cp << 6) | (c & 0x3F);
    }
    // An incomplete sequence is one replacement for the bytes that were valid so far.
    out.push_back(complete ? cp : kReplacementCharacter);
    i = j;
  }
  if (offsets) offsets->push_back(uint32_t(n));
  return out;
}

}  // namespace kv::text
