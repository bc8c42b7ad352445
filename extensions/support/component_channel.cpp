/*
 * Shared plumbing for component channels: decodes call arguments, encodes replies, reports
 * failures and registers channels that offer no methods. Values cross the channel as bytes in the
 * value codec's format.
 */
#include "extensions/support/component_channel.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "portable/core/value_codec.h"

namespace kv::extensions {

std::optional<Value> DecodeArguments(const std::uint8_t* args, std::size_t args_size) {
  // No bytes means a null Value; nullopt is kept for bytes that do not decode.
  if (args == nullptr || args_size == 0) return Value();
  Result<Value> decoded = Decode(std::span<const std::uint8_t>(args, args_size));
  if (!decoded) return std::nullopt;
  return std::move(decoded).value();
}

void ReplyWithValue(KvReply* reply, const Value& value) {
  const Result<std::vector<std::uint8_t>> bytes = Encode(value);
  // A value that cannot be encoded still gets an answer, as an error carrying the encoder's
  // message.
  if (!bytes) {
    KvReplyError(reply, "encoding-failed", bytes.error().message.c_str());
    return;
  }
  KvReplySuccess(reply, bytes->data(), bytes->size());
}

void ReplyFailed(KvReply* reply, const char* what) noexcept {
  static constexpr char kPrefix[] = "the component failed";
  static constexpr char kSeparator[] = ": ";
  if (what == nullptr || *what == '\0') {
    KvReplyError(reply, contract::kComponentFailed, kPrefix);
    return;
  }
  // Long enough for our own texts; a longer one is cut rather than allocated for.
  char message[256];
  std::size_t length = 0;
  const auto append = [&](const char* text) {
    // One byte is held back for the terminator: the prefix and separator take 22 of 255, leaving
    // 233 for `what`. Once full, room is 0 and nothing more is copied.
    const std::size_t room = sizeof(message) - 1 - length;
    const std::size_t size = std::min(std::strlen(text), room);
    std::memcpy(message + length, text, size);
    length += size;
  };
  append(kPrefix);
  append(kSeparator);
  append(what);
  // memcpy brings no terminator along, so it is written here; length is at most 255.
  message[length] = '\0';
  KvReplyError(reply, contract::kComponentFailed, message);
}

namespace {

void AnswerNotImplemented(void*, const char*, const std::uint8_t*, std::size_t, KvReply* reply) {
  KvReplyNotImplemented(reply);
}

}  // namespace

bool RegisterWithoutOperations(KvRegistrar* registrar, const char* channel) {
  return registrar != nullptr && KvRegistrarSetChannelHandler(registrar, channel, AnswerNotImplemented, nullptr) != 0;
}

}  // namespace kv::extensions
