/*
 * Tells PNG from WebP by comparing leading bytes, each comparison guarded by a length check so
 * that short or empty input falls through to kUnknown.
 */
#include "portable/image/image_format.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kv::image {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool MatchesAt(std::span<const uint8_t> bytes, size_t offset, std::string_view text) {
  if (bytes.size() < offset + text.size()) return false;
  return std::equal(text.begin(), text.end(), bytes.begin() + offset,
                    [](char c, uint8_t b) { return static_cast<uint8_t>(c) == b; });
}

}  // namespace

ImageFormat SniffImageFormat(std::span<const uint8_t> bytes) {
  if (bytes.size() >= kPngSignature.size() &&
      std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
    return ImageFormat::kPng;
  }
  // Bytes 4 to 7 hold the RIFF size and are not compared; a match needs at least 12 bytes.
  if (MatchesAt(bytes, 0, "RIFF") && MatchesAt(bytes, 8, "WEBP")) return ImageFormat::kWebp;
  return ImageFormat::kUnknown;
}

}  // namespace kv::image
