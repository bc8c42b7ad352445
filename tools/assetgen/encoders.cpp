#include "tools/assetgen/encoders.h"

#include <webp/encode.h>

#include <stb/stb_image_write.h>

namespace kv::assetgen {

namespace {

void append_u16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void append_u32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void collect(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

// An icon image as a bitmap: header with doubled height (colour rows then mask rows),
// BGRA rows bottom-up, then a 1-bit AND mask whose rows are padded to 32 bits. The mask is
// all zero: with 32-bit colour the alpha channel decides, the mask only matters to very old
// readers, and zero there keeps every pixel drawn through its alpha.
Bytes encode_icon_bitmap(const Sheet& sheet) {
  const int w = sheet.width(), h = sheet.height();
  const std::vector<std::uint8_t> rgba = sheet.to_rgba8();
  const int mask_stride = ((w + 31) / 32) * 4;
  Bytes b;
  append_u32(b, 40);
  append_u32(b, static_cast<std::uint32_t>(w));
  append_u32(b, static_cast<std::uint32_t>(2 * h));
  append_u16(b, 1);   // planes
  append_u16(b, 32);  // bits per pixel
  append_u32(b, 0);   // uncompressed
  append_u32(b, static_cast<std::uint32_t>(w * h * 4 + mask_stride * h));
  for (int i = 0; i < 4; ++i) append_u32(b, 0);  // resolution and palette fields
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      b.insert(b.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  b.insert(b.end(), static_cast<std::size_t>(mask_stride) * h, 0);
  return b;
}

}  // namespace

Bytes encode_png(const Sheet& sheet) {
  const std::vector<std::uint8_t> rgba = sheet.to_rgba8();
  Bytes out;
  stbi_write_png_to_func(collect, &out, sheet.width(), sheet.height(), 4, rgba.data(),
                         sheet.width() * 4);
  return out;
}

Bytes encode_webp(const Sheet& sheet, float quality) {
  const std::vector<std::uint8_t> rgb = sheet.to_rgb8_dithered();
  std::uint8_t* data = nullptr;
  const std::size_t size = WebPEncodeRGB(rgb.data(), sheet.width(), sheet.height(),
                                         sheet.width() * 3, quality, &data);
  Bytes out(data, data + size);
  WebPFree(data);
  return out;
}

Bytes encode_ico(const std::vector<Sheet>& sheets) {
  std::vector<Bytes> images;
  for (const Sheet& s : sheets)
    images.push_back(s.width() >= 256 ? encode_png(s) : encode_icon_bitmap(s));

  Bytes out;
  append_u16(out, 0);  // reserved
  append_u16(out, 1);  // icon, not cursor
  append_u16(out, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int side = sheets[i].width();
    out.push_back(static_cast<std::uint8_t>(side >= 256 ? 0 : side));  // 0 means 256
    out.push_back(static_cast<std::uint8_t>(side >= 256 ? 0 : side));
    out.push_back(0);  // no palette
    out.push_back(0);
    append_u16(out, 1);   // planes
    append_u16(out, 32);  // bits per pixel
    append_u32(out, static_cast<std::uint32_t>(images[i].size()));
    append_u32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const Bytes& img : images) out.insert(out.end(), img.begin(), img.end());
  return out;
}

}  // namespace kv::assetgen
