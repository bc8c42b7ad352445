#pragma once
// UTF-8 to code points for layout. Ill-formed input is not refused: each maximal
// ill-formed subpart (as Unicode recommends) becomes one U+FFFD, so broken text still
// shows where it broke.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// With `offsets`, also the byte offset where each code point starts, plus text.size().
std::u32string DecodeUtf8(std::string_view text, std::vector<uint32_t>* offsets = nullptr);

}  // namespace kv::text
