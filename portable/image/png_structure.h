#pragma once
// A walk over a PNG's chunks before any pixel is decoded: the signature, IHDR first with
// its declared size, every chunk's length and CRC, and IEND at the end. The pixel decoder
// we use checks none of the CRCs and tolerates a missing end, so without this walk a
// truncated or bit-flipped file could decode to a silently wrong picture.
#include <cstdint>
#include <span>

#include "portable/core/result.h"

namespace kv::image {

struct PngHeader {
  int64_t width = 0;   // as declared, 0..2^31-1
  int64_t height = 0;
  int bitDepth = 0;    // as declared: 1, 2, 4, 8 or 16 in a valid file
  int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  bool interlaced = false;
};

// Bytes the image data must inflate to for `header` (filter bytes included, all seven
// passes when interlaced); 0 for a bit depth or colour type the format does not have.
uint64_t InflatedPngSize(const PngHeader& header);

Result<PngHeader> CheckPngStructure(std::span<const uint8_t> bytes);

}  // namespace kv::image
