// The stand-in engine DLL (kvengine.dll) for component tests, until the real one exists:
// the component side of the engine's C boundary, kept as plain as possible.
#include "tests/extensions/test_engine.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct KvRegistrar {
  std::string name;
  HWND view;
};

struct KvReply {
  KvTestAnswer* answer;
};

namespace {

struct Handler {
  KvChannelHandler function;
  void* user;
};

struct Delegate {
  int id;
  KvTopLevelMessageDelegate function;
  void* user;
};

std::vector<std::unique_ptr<KvRegistrar>> registrars;
std::map<std::string, Handler> handlers;
std::vector<Delegate> delegates;
// Every reply stays until the process ends: a component may answer later, and an answer
// after the first must still find its reply to be recorded as a fault.
std::vector<std::unique_ptr<KvReply>> replies;
int next_delegate_id = 1;

// A second answer is a component fault; it is recorded so the test can see it.
bool Begin(KvReply* reply, KvTestAnswerKind kind) {
  if (reply->answer->kind != KV_TEST_UNANSWERED) {
    reply->answer->kind = KV_TEST_ANSWERED_TWICE;
    return false;
  }
  reply->answer->kind = kind;
  return true;
}

}  // namespace

extern "C" {

KvRegistrar* KvTestMakeRegistrar(const char* name, HWND view) {
  registrars.push_back(std::make_unique<KvRegistrar>(KvRegistrar{name, view}));
  return registrars.back().get();
}

int KvTestCall(const char* channel, const char* method, const uint8_t* args, size_t args_size, KvTestAnswer* answer) {
  const auto found = handlers.find(channel);
  if (found == handlers.end()) return 0;
  answer->kind = KV_TEST_UNANSWERED;
  replies.push_back(std::make_unique<KvReply>(KvReply{answer}));
  found->second.function(found->second.user, method, args, args_size, replies.back().get());
  return 1;
}

int KvTestOfferMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  for (const Delegate& delegate : delegates) {
    if (delegate.function(delegate.user, window, message, wparam, lparam, result)) return 1;
  }
  return 0;
}

int KvRegistrarSetChannelHandler(KvRegistrar* registrar, const char* channel, KvChannelHandler handler, void* user) {
  if (registrar == nullptr || handler == nullptr) return 0;
  return handlers.emplace(channel, Handler{handler, user}).second ? 1 : 0;
}

void KvReplySuccess(KvReply* reply, const uint8_t* value, size_t value_size) {
  if (!Begin(reply, KV_TEST_SUCCESS)) return;
  if (value_size > sizeof(reply->answer->value)) value_size = 0;
  if (value_size > 0) std::memcpy(reply->answer->value, value, value_size);
  reply->answer->value_size = value_size;
}

void KvReplyError(KvReply* reply, const char* code, const char* message) {
  if (!Begin(reply, KV_TEST_ERROR)) return;
  std::snprintf(reply->answer->code, sizeof(reply->answer->code), "%s", code);
  std::snprintf(reply->answer->message, sizeof(reply->answer->message), "%s", message);
}

void KvReplyNotImplemented(KvReply* reply) { Begin(reply, KV_TEST_NOT_IMPLEMENTED); }

int KvRegistrarAddTopLevelDelegate(KvRegistrar* registrar, KvTopLevelMessageDelegate delegate, void* user) {
  if (registrar == nullptr || delegate == nullptr) return 0;
  delegates.push_back(Delegate{next_delegate_id, delegate, user});
  return next_delegate_id++;
}

HWND KvRegistrarViewWindow(KvRegistrar* registrar) { return registrar == nullptr ? nullptr : registrar->view; }

}  // extern "C"
