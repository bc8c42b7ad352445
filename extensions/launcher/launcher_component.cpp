/*
 * Handles the launcher channel's single method by checking its arguments and passing the address
 * to OpenWebAddress. HandleCall runs Dispatch inside AnswerGuarded; Dispatch rejects other method
 * names, decodes the bytes and calls Launch, which checks the map. Each path sends one reply and
 * then returns.
 */
#include "extensions/launcher/launcher_component.h"

#include <cstring>

#include "contracts/launcher_contract.h"
#include "extensions/launcher/shell_open.h"
#include "extensions/support/component_channel.h"

namespace kv::extensions {
namespace {

void Launch(const Value& args, KvReply* reply) {
  const Value* url = args.Find(contract::launcher::kUrl);
  // A missing url and one that is not a string get the same error; the test also makes the
  // dereference below valid.
  if (url == nullptr || url->AsString() == nullptr) {
    KvReplyError(reply, kErrorBadArguments, "launch needs {url: string}");
    return;
  }
  // Only handing the address to the system is offered; there is no view of our own.
  const Value* mode = args.Find(contract::launcher::kMode);
  // An absent or null mode counts as the default; a mode of another type is refused like an
  // unknown string.
  if (mode != nullptr && !mode->IsNull() &&
      (mode->AsString() == nullptr || *mode->AsString() != contract::launcher::kModeExternalApplication)) {
    KvReplyError(reply, contract::launcher::kErrorUnsupportedMode, "only externalApplication is supported");
    return;
  }
  // A refused address or a failed launch is a successful reply holding false, not an error.
  ReplyWithValue(reply, Value(OpenWebAddress(*url->AsString())));
}

void Dispatch(const char* method, const std::uint8_t* args, std::size_t args_size, KvReply* reply) {
  if (std::strcmp(method, contract::launcher::kLaunch) != 0) {
    KvReplyNotImplemented(reply);
    return;
  }
  const std::optional<Value> decoded = DecodeArguments(args, args_size);
  if (!decoded) {
    KvReplyError(reply, kErrorBadArguments, "arguments are not a value");
    return;
  }
  Launch(*decoded, reply);
}

void HandleCall(void*, const char* method, const std::uint8_t* args, std::size_t args_size, KvReply* reply) {
  AnswerGuarded(reply, [&] { Dispatch(method, args, args_size, reply); });
}

}  // namespace
}  // namespace kv::extensions

extern "C" int KvLauncherRegister(KvRegistrar* registrar) {
  return registrar != nullptr &&
         KvRegistrarSetChannelHandler(registrar, kv::contract::launcher::kChannel, kv::extensions::HandleCall, nullptr) != 0;
}
