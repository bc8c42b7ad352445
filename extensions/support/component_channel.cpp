#include "extensions/support/component_channel.h"

#include <span>

#include "portable/core/value_codec.h"

namespace kv::extensions {

std::optional<Value> DecodeArguments(const std::uint8_t* args, std::size_t args_size) {
  if (args == nullptr || args_size == 0) return Value();
  Result<Value> decoded = Decode(std::span<const std::uint8_t>(args, args_size));
  if (!decoded) return std::nullopt;
  return std::move(decoded).value();
}

void ReplyWithValue(KvReply* reply, const Value& value) {
  const Result<std::vector<std::uint8_t>> bytes = Encode(value);
  if (!bytes) {
    KvReplyError(reply, "encoding-failed", bytes.error().message.c_str());
    return;
  }
  KvReplySuccess(reply, bytes->data(), bytes->size());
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
