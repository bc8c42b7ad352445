/*
 * Connects the links channel, the top-level window messages and the forwarding of a launch link.
 * OfferTopLevelMessage feeds messages to the shared Receiver, and Dispatch reads the newest link
 * back from it. KvLinksForward uses no Receiver: it takes the link from this process's own command
 * line and sends it to another window.
 */
#include "extensions/links/links_component.h"

#include <cstring>

#include "contracts/links_contract.h"
#include "extensions/links/latest_link.h"
#include "extensions/links/launch_link.h"
#include "extensions/links/link_message.h"
#include "extensions/support/component_channel.h"

namespace kv::extensions {
namespace {

// One top-level window per process, so one receiver per process.
LatestLink& Receiver() {
  static LatestLink receiver;
  return receiver;
}

int OfferTopLevelMessage(void*, HWND, UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
  return ReturnGuarded([&] {
    // On 0 *result stays unwritten; it is set only for a message that was taken.
    if (!Receiver().OfferMessage(message, lparam)) return 0;
    *result = TRUE;
    return 1;
  });
}

void Dispatch(const char* method, KvReply* reply) {
  if (std::strcmp(method, contract::links::kLatestLink) != 0) {
    KvReplyNotImplemented(reply);
    return;
  }
  // Reading does not clear the link, so repeated calls return the same one until a newer link
  // arrives.
  const std::optional<std::string>& link = Receiver().link();
  ReplyWithValue(reply, link ? Value(*link) : Value());
}

void HandleCall(void*, const char* method, const std::uint8_t*, std::size_t, KvReply* reply) {
  AnswerGuarded(reply, [&] { Dispatch(method, reply); });
}

}  // namespace
}  // namespace kv::extensions

extern "C" int KvLinksRegister(KvRegistrar* registrar) {
  using namespace kv::extensions;
  if (registrar == nullptr) return 0;
  // The channel goes first; if the delegate is then refused, the function returns 0 with the
  // channel handler already set.
  if (!KvRegistrarSetChannelHandler(registrar, kv::contract::links::kChannel, HandleCall, nullptr)) return 0;
  // Delegate ids are positive; 0 means the engine refused it.
  return KvRegistrarAddTopLevelDelegate(registrar, OfferTopLevelMessage, nullptr) > 0 ? 1 : 0;
}

extern "C" int KvLinksForward(HWND target) {
  using namespace kv::extensions;
  return ReturnGuarded([&] {
    const std::optional<std::string> link = CurrentLaunchLink();
    return link && SendLink(target, *link) ? 1 : 0;
  });
}
