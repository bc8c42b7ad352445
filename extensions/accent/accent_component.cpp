#include "extensions/accent/accent_component.h"

#include <cstring>

#include "contracts/accent_contract.h"
#include "extensions/accent/accent_colour.h"
#include "extensions/support/component_channel.h"

namespace kv::extensions {
namespace {

void Dispatch(const char* method, KvReply* reply) {
  if (std::strcmp(method, contract::accent::kAccentColour) != 0) {
    KvReplyNotImplemented(reply);
    return;
  }
  const std::optional<std::uint32_t> accent = SystemAccentColour();
  ReplyWithValue(reply, accent ? Value(static_cast<std::int64_t>(*accent)) : Value());
}

void HandleCall(void*, const char* method, const std::uint8_t*, std::size_t, KvReply* reply) {
  AnswerGuarded(reply, [&] { Dispatch(method, reply); });
}

}  // namespace
}  // namespace kv::extensions

extern "C" int KvAccentRegister(KvRegistrar* registrar) {
  return registrar != nullptr &&
         KvRegistrarSetChannelHandler(registrar, kv::contract::accent::kChannel, kv::extensions::HandleCall, nullptr) != 0;
}
