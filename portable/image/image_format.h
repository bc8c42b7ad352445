#pragma once
// Which decoder a picture needs, told from its first bytes (never from a file name).
#include <cstdint>
#include <span>

namespace kv::image {

enum class ImageFormat { kUnknown, kPng, kWebp };

// PNG: the 8-byte signature. WebP: "RIFF", a size, "WEBP". Shorter input is kUnknown.
ImageFormat SniffImageFormat(std::span<const uint8_t> bytes);

}  // namespace kv::image
