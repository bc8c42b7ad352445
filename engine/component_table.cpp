/*
 * Keeps what components register and routes the program's calls to it. Each call gets a
 * heap-allocated KvReply that the handler may answer at once or later through AnswerSuccess or
 * AnswerError. Replies share a liveness flag with the table, which is how a late answer learns
 * that its receiver is gone.
 */
#include "engine/component_table.h"

#include <algorithm>

namespace kv::win32 {

KvRegistrar* ComponentTable::RegistrarFor(const char* name) {
  if (name == nullptr || *name == '\0') return nullptr;
  auto found = registrars_.find(std::string_view(name));
  if (found == registrars_.end()) {
    // Held by pointer, so the registrar handed out keeps its address as more names are added.
    found = registrars_.emplace(name, std::make_unique<KvRegistrar>(KvRegistrar{this, name})).first;
  }
  return found->second.get();
}

bool ComponentTable::SetChannelHandler(const char* channel, KvChannelHandler handler, void* user) {
  if (channel == nullptr || *channel == '\0' || handler == nullptr) return false;
  // The first handler for a channel stays: emplace leaves an existing entry alone, and a second
  // registration returns false.
  return handlers_.emplace(channel, Handler{handler, user}).second;
}

// Ids start at 1, which leaves 0 to mean that nothing was added.
int ComponentTable::AddDelegate(KvTopLevelMessageDelegate delegate, void* user) {
  if (delegate == nullptr) return 0;
  const int id = nextDelegateId_++;
  delegates_.push_back(Delegate{delegate, user});
  return id;
}

std::optional<LRESULT> ComponentTable::OfferMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // A snapshot: a delegate may add delegates while it runs.
  const std::vector<Delegate> snapshot = delegates_;
  // Asked in the order they were added; the first to return non-zero ends the round, and later
  // ones do not see the message.
  for (const Delegate& entry : snapshot) {
    LRESULT result = 0;
    if (entry.function(entry.user, window, message, wparam, lparam, &result) != 0) return result;
  }
  return std::nullopt;
}

void ComponentTable::Call(const char* channel, const char* method, const uint8_t* args, size_t size,
                          KvAppCallDone done, void* context) {
  const auto found = handlers_.find(std::string_view(channel));
  if (found == handlers_.end()) {
    const std::string message =
        std::string("no handler is registered for channel \"") + channel + "\" (method \"" + method + "\")";
    done(context, 0, nullptr, 0, "no-handler", message.c_str());
    return;
  }
  // Copied: a handler may replace the table's entries while it runs.
  const Handler handler = found->second;
  // The handler takes over the reply and must answer it exactly once, since the answer frees it.
  handler.function(handler.user, method, args, size, new KvReply{live_, done, context});
}

void ComponentTable::DetachReplies() {
  *live_ = false;
  // Replies already out keep the old flag, now false, while calls made from here on get a fresh
  // one and are answered normally.
  live_ = std::make_shared<bool>(true);
}

void AnswerSuccess(KvReply* reply, const uint8_t* value, size_t size) {
  if (reply == nullptr) return;
  // Owned before the flag is tested, so a detached reply is freed as well.
  const std::unique_ptr<KvReply> owned(reply);
  if (*owned->live) owned->done(owned->context, 1, value, size, nullptr, nullptr);
}

void AnswerError(KvReply* reply, const char* code, const char* message) {
  if (reply == nullptr) return;
  const std::unique_ptr<KvReply> owned(reply);
  if (*owned->live) owned->done(owned->context, 0, nullptr, 0, code ? code : "error", message ? message : "");
}

}  // namespace kv::win32
