#include "portable/image/png_decoder.h"

#include <climits>
#include <string>
#include <utility>

#include <stb/stb_image.h>
#include <stb_allocation_limit.h>

#include "portable/image/area_shrink.h"
#include "portable/image/image_limits.h"
#include "portable/image/png_structure.h"
#include "portable/image/premultiply.h"

namespace kv::image {
namespace {

struct StbPixelsDeleter {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};
using StbPixels = std::unique_ptr<stbi_uc, StbPixelsDeleter>;

}  // namespace

Result<DecodedPicture> DecodePng(std::span<const uint8_t> bytes, DecodeBound bound) {
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return MakeError("PNG picture is too large (file size)");
  auto header = CheckPngStructure(bytes);
  if (!header) return header.error();
  if (auto size = CheckDeclaredSize("PNG", header->width, header->height); !size) return size.error();

  int width = 0, height = 0, channels = 0;
  // stb inflates the image data into one buffer grown by doubling, however much there is:
  // every allocation is bounded by twice what the declared size needs to inflate to, and
  // by the widest pixel buffers it makes (16-bit RGBA, 8 bytes a pixel).
  const uint64_t pixels = static_cast<uint64_t>(header->width) * static_cast<uint64_t>(header->height);
  kv_stb_set_allocation_limit(static_cast<size_t>(2 * InflatedPngSize(*header) + 8 * pixels + (64 << 10)));
  // Always four channels out: stb expands grey, palette and RGB and adds opaque alpha.
  StbPixels rgba(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                       &channels, 4));
  const bool overgrown = kv_stb_allocation_limit_hit() != 0;
  kv_stb_set_allocation_limit(0);
  if (overgrown) {
    return MakeError("PNG picture is corrupt (its data inflates to more than its " + std::to_string(header->width) +
                     "x" + std::to_string(header->height) + " pixels need)");
  }
  if (!rgba) {
    // stb keeps its reason in a (per-thread, where the compiler allows) static string.
    const char* reason = stbi_failure_reason();
    return MakeError(std::string("PNG picture could not be decoded (") + (reason ? reason : "unknown") + ")");
  }
  if (width != header->width || height != header->height) {
    return MakeError("PNG picture is corrupt (decoded size differs from its header)");
  }
  const PictureSize native{width, height};
  auto picture = std::make_shared<PixelBuffer>(width, height);
  PremultiplyFromRgba(rgba.get(), picture->view());
  rgba.reset();
  if (const PictureSize size = DecodedSize(native, bound); size != native) {
    picture = std::make_shared<PixelBuffer>(ShrinkByArea(std::as_const(*picture).view(), size.width, size.height));
  }
  return DecodedPicture{std::move(picture), native};
}

}  // namespace kv::image
