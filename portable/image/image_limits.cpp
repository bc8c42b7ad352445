/*
 * Checks a declared size in an order that matters: empty sides first, then the side limit, then
 * the byte total, whose multiplication relies on the earlier checks.
 */
#include "portable/image/image_limits.h"

#include <string>

namespace kv::image {

Status CheckDeclaredSize(std::string_view format, int64_t width, int64_t height) {
  auto size_text = [&] { return std::to_string(width) + "x" + std::to_string(height); };
  if (width <= 0 || height <= 0) {
    return MakeError(std::string(format) + " picture declares an empty size (" + size_text() + ")");
  }
  if (width > kMaxImageSide || height > kMaxImageSide) {
    return MakeError(std::string(format) + " picture is too large (" + size_text() +
                     "; at most " + std::to_string(kMaxImageSide) + " pixels per side)");
  }
  // Both sides are at most kMaxImageSide here, so the product cannot overflow.
  const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
  // The side limit alone is not enough: 4000 x 1000 needs exactly 16,000,000 bytes and passes,
  // while 4000 x 1001 needs 16,004,000 and fails.
  if (bytes > kMaxImageBytes) {
    return MakeError(std::string(format) + " picture is too large (" + size_text() + " needs " +
                     std::to_string(bytes >> 20) + " MB; at most " +
                     std::to_string(kMaxImageBytes >> 20) + " MB)");
  }
  return Ok{};
}

}  // namespace kv::image
