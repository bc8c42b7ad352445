// Calls the UI program makes on channels it does not serve itself: encoded, handed to the
// engine DLL's components through the host table, and answered exactly once.
#include "runtime/app_session.h"

#include <span>

#include "portable/core/value_codec.h"

namespace kv::app {

void AppSession::CallHost(const std::string& channel, const std::string& method, const Value& args, Reply reply) {
  auto encoded = Encode(args);
  if (!encoded.ok()) {
    reply.Failure("bad-arguments", "the arguments cannot be encoded: " + encoded.error().message);
    return;
  }
  const std::uint64_t id = nextCallId_++;
  auto call = std::make_unique<PendingCall>(PendingCall{this, id, std::move(reply)});
  // Stays valid while the map grows, because the map holds a pointer to the call and not the call
  // itself.
  PendingCall* context = call.get();
  // Registered before the host is called: a component may answer inside call_channel, and CallDone
  // must then find the entry.
  pending_.emplace(id, std::move(call));
  // The encoded bytes live only until this function returns.
  host_.call_channel(host_.context, channel.c_str(), method.c_str(), encoded->data(), encoded->size(),
                     &AppSession::CallDone, context);
}

void AppSession::CallDone(void* context, int ok, const uint8_t* value, size_t size, const char* code,
                          const char* message) {
  auto* call = static_cast<PendingCall*>(context);
  AppSession& session = *call->session;
  const auto found = session.pending_.find(call->id);
  if (found == session.pending_.end()) return;
  // Taken out of the map before replying, so the entry is gone by the time the reply runs,
  // whatever that sets off in the session.
  const std::unique_ptr<PendingCall> owned = std::move(found->second);
  session.pending_.erase(found);
  if (!ok) {
    owned->reply.Failure(code ? code : "failed", message ? message : "the component gave no reason");
    return;
  }
  // A null value is read as zero bytes whatever `size` says, and Decode decides whether that is an
  // answer.
  auto decoded = Decode(std::span<const uint8_t>(value, value ? size : 0));
  if (decoded.ok()) {
    owned->reply.Success(std::move(decoded).value());
  } else {
    owned->reply.Failure("bad-answer", "the component's answer cannot be decoded: " + decoded.error().message);
  }
}

}  // namespace kv::app
