/*
 * Draws a display list into a fresh buffer without a window, and turns pixels into PNG bytes or a
 * PNG file. Sizes are checked before the buffer is allocated, and failures come back as error
 * results. WritePng goes through EncodePng, which undoes the premultiplication on the way.
 */
#include "portable/raster/headless.h"

#include <cmath>
#include <fstream>
#include <string>

#include <stb/stb_image_write.h>

#include "portable/raster/pixel_math.h"
#include "portable/raster/rasterizer.h"

namespace kv {
namespace {

// Truncates like the window sizes do, forgiving float noise such as 820 x 1.1 = 901.99994.
Result<int> PhysicalSide(float logical, float scale) {
  double v = static_cast<double>(logical) * scale;
  if (!std::isfinite(v) || v < 0) return MakeError("size and scale must be finite and not negative");
  // Bounds v before the cast to int below, which is undefined for a value that does not fit. The
  // spare pixel leaves the exact limit to the check after rounding.
  if (v > kMaxHeadlessSide + 1) return MakeError("rendered size is over the limit of 16384 pixels a side");
  int side = static_cast<int>(std::floor(v + 1e-3));
  // v = 16384.9995 passes the first check, but the added 1e-3 floors it to 16385, which is refused
  // here.
  if (side > kMaxHeadlessSide) return MakeError("rendered size is over the limit of 16384 pixels a side");
  return side;
}

// Callback for the PNG encoder: `context` is the output vector. Appending keeps the bytes whole
// however many pieces they come in.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// UTF-8 whatever the platform's native path encoding; copied because char8_t strings do not
// convert to std::string.
std::string PathText(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

Result<PixelBuffer> RenderToBuffer(const DisplayList& list, Size logicalSize, float scale, Color background) {
  if (!std::isfinite(scale) || scale < 0) return MakeError("scale must be finite and not negative");
  auto width = PhysicalSide(logicalSize.width, scale);
  if (!width) return width.error();
  auto height = PhysicalSide(logicalSize.height, scale);
  if (!height) return height.error();
  // Two sides can each be within their limit and still be too much together: 16384 x 16384 is 256
  // Mi pixels.
  if (static_cast<long long>(*width) * *height > kMaxHeadlessPixels) {
    return MakeError("rendered buffer is over the limit of 64 Mi pixels");
  }
  PixelBuffer buffer(*width, *height, Premultiply(background));
  // A zero side is not an error: the empty buffer is returned undrawn, though EncodePng refuses
  // it.
  if (buffer.width() > 0 && buffer.height() > 0) Rasterizer().Render(list, buffer.view(), scale);
  return buffer;
}

Result<std::vector<uint8_t>> EncodePng(ConstPixelView pixels) {
  if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0 || pixels.stride < pixels.width) {
    return MakeError("cannot encode an empty picture as PNG");
  }
  // Rows are packed without the source's stride padding, hence the row length of width * 4 given
  // to the encoder.
  std::vector<uint8_t> rgba(static_cast<size_t>(pixels.width) * pixels.height * 4);
  uint8_t* out = rgba.data();
  for (int y = 0; y < pixels.height; ++y) {
    const uint32_t* row = pixels.Row(y);
    for (int x = 0; x < pixels.width; ++x) {
      // PNG holds straight alpha, while the buffer's colours are premultiplied.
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
  // Encoding comes before opening, so a failed encode does not truncate a file already at `path`.
  auto png = EncodePng(pixels);
  if (!png) return png.error();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return MakeError("cannot open " + PathText(path) + " for writing");
  file.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  // Closing flushes what is still buffered, so a late write error shows in the check that follows.
  file.close();
  if (!file) return MakeError("cannot write " + PathText(path));
  return Ok{};
}

}  // namespace kv
