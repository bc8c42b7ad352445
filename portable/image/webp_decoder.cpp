#include "portable/image/webp_decoder.h"

#include <string>
#include <utility>

#include <webp/decode.h>

#include "portable/image/image_limits.h"
#include "portable/image/premultiply.h"

namespace kv::image {
namespace {

std::string StatusText(VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_OK: return "ok";
    case VP8_STATUS_OUT_OF_MEMORY: return "out of memory";
    case VP8_STATUS_INVALID_PARAM: return "invalid parameter";
    case VP8_STATUS_BITSTREAM_ERROR: return "corrupt bitstream";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "unsupported feature";
    case VP8_STATUS_SUSPENDED: return "suspended";
    case VP8_STATUS_USER_ABORT: return "aborted";
    case VP8_STATUS_NOT_ENOUGH_DATA: return "truncated";
  }
  return "unknown status " + std::to_string(static_cast<int>(status));
}

Error WebpError(const char* what, VP8StatusCode status) {
  return MakeError(std::string("WebP picture ") + what + " (" + StatusText(status) + ")");
}

}  // namespace

Result<DecodedPicture> DecodeWebp(std::span<const uint8_t> bytes, DecodeBound bound) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return MakeError("WebP decoder has a mismatched version");

  VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &config.input);
  if (status != VP8_STATUS_OK) return WebpError("has an unreadable header", status);
  if (config.input.has_animation) return MakeError("WebP picture is animated (not supported)");
  if (auto size = CheckDeclaredSize("WebP", config.input.width, config.input.height); !size) {
    return size.error();
  }

  const PictureSize native{config.input.width, config.input.height};
  const PictureSize size = DecodedSize(native, bound);
  if (size != native) {
    config.options.use_scaling = 1;
    config.options.scaled_width = size.width;
    config.options.scaled_height = size.height;
  }
  auto picture = std::make_shared<PixelBuffer>(size.width, size.height);
  // Straight BGRA written straight into our buffer: byte order B, G, R, A is the engine's
  // little-endian 0xAARRGGBB. We premultiply ourselves so PNG and WebP round identically.
  config.output.colorspace = MODE_BGRA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = reinterpret_cast<uint8_t*>(picture->data());
  config.output.u.RGBA.stride = picture->width() * 4;
  config.output.u.RGBA.size = picture->ByteSize();

  status = WebPDecode(bytes.data(), bytes.size(), &config);
  WebPFreeDecBuffer(&config.output);  // frees nothing external; required by the API contract
  if (status != VP8_STATUS_OK) return WebpError("could not be decoded", status);
  // Always: has_alpha comes from a header hint that a lossless stream may contradict, and
  // the decoder writes the stream's real alpha either way. Opaque pixels cost one compare.
  PremultiplyInPlace(picture->view());
  return DecodedPicture{std::move(picture), native};
}

}  // namespace kv::image
