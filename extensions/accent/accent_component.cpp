/*
 * Answers colour requests from a channel and feeds window messages to a shared watch. A plain
 * request reads the colour and replies at once; a waiting one parks its reply in the watch until a
 * message brings a different colour. The watch takes no lock, so calls and messages must arrive on
 * one thread.
 */
#include "extensions/accent/accent_component.h"

#include <cstring>

#include "contracts/accent_contract.h"
#include "extensions/accent/accent_colour.h"
#include "extensions/accent/accent_watch.h"
#include "extensions/support/component_channel.h"

namespace kv::extensions {
namespace {

Value ColourValue(std::optional<std::uint32_t> accent) {
  // Widened from unsigned, so an opaque colour stays positive: 0xFF000000 becomes 4278190080.
  return accent ? Value(static_cast<std::int64_t>(*accent)) : Value();
}

// One top-level window per process, so one watch.
AccentWatch& Watch() {
  static AccentWatch watch(&SystemAccentColour,
                           [](KvReply* reply, std::optional<std::uint32_t> accent) {
                             // Runs from a later window message, outside HandleCall's guard, so it
                             // needs its own.
                             AnswerGuarded(reply, [&] { ReplyWithValue(reply, ColourValue(accent)); });
                           });
  return watch;
}

void Dispatch(const char* method, KvReply* reply) {
  if (std::strcmp(method, contract::accent::kAccentColour) == 0) {
    ReplyWithValue(reply, ColourValue(SystemAccentColour()));
  } else if (std::strcmp(method, contract::accent::kNextAccentColour) == 0) {
    // Returns with the reply still unanswered; the watch holds the pointer until the colour
    // differs.
    Watch().Wait(reply);
  } else {
    KvReplyNotImplemented(reply);
  }
}

void HandleCall(void*, const char* method, const std::uint8_t*, std::size_t, KvReply* reply) {
  AnswerGuarded(reply, [&] { Dispatch(method, reply); });
}

int SeeTopLevelMessage(void*, HWND, UINT message, WPARAM, LPARAM lparam, LRESULT*) {
  return ReturnGuarded([&] {
    Watch().OfferMessage(message, lparam);
    return 0;  // never handled: the host follows the same messages
  });
}

}  // namespace
}  // namespace kv::extensions

extern "C" int KvAccentRegister(KvRegistrar* registrar) {
  // Stops at the first failure: a null registrar gives 0, and without the channel no delegate is
  // added.
  return registrar != nullptr &&
         KvRegistrarSetChannelHandler(registrar, kv::contract::accent::kChannel, kv::extensions::HandleCall, nullptr) != 0 &&
         KvRegistrarAddTopLevelDelegate(registrar, kv::extensions::SeeTopLevelMessage, nullptr) > 0;
}
