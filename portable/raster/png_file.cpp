/*
 * Converts premultiplied pixels to straight-alpha RGBA bytes and has stb compress them into a PNG
 * in memory, which can then be saved to disk. WritePng finishes encoding before it opens the path,
 * so a picture that cannot be encoded leaves an existing file untouched.
 */
#include "portable/raster/png_file.h"

#include <fstream>
#include <string>

#include <stb/stb_image_write.h>

#include "portable/raster/pixel_math.h"

namespace kv {
namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::string PathText(const std::filesystem::path& path) {
  // UTF-8 on every platform, so a name outside the Windows code page still fits in the error text.
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

Result<std::vector<uint8_t>> EncodePng(ConstPixelView pixels) {
  if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0 || pixels.stride < pixels.width) {
    return MakeError("cannot encode an empty picture as PNG");
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(pixels.width) * pixels.height * 4);
  uint8_t* out = rgba.data();
  for (int y = 0; y < pixels.height; ++y) {
    const uint32_t* row = pixels.Row(y);
    for (int x = 0; x < pixels.width; ++x) {
      // PNG stores straight alpha: premultiplied red 64 at alpha 128 becomes (64 * 255 + 64) / 128
      // = 128.
      Color c = Unpremultiply(row[x]);
      *out++ = c.r();
      *out++ = c.g();
      *out++ = c.b();
      *out++ = c.a();
    }
  }
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, pixels.width, pixels.height, 4, rgba.data(), pixels.width * 4)) {
    return MakeError("PNG encoder failed");
  }
  return png;
}

Status WritePng(ConstPixelView pixels, const std::filesystem::path& path) {
  auto png = EncodePng(pixels);
  if (!png) return png.error();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return MakeError("cannot open " + PathText(path) + " for writing");
  file.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  // Closing flushes buffered bytes, so a late write failure shows in the check below.
  file.close();
  if (!file) return MakeError("cannot write " + PathText(path));
  return Ok{};
}

}  // namespace kv
