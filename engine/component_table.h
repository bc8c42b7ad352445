#pragma once
// What the native components register with the engine: one registrar per name, one
// handler per channel, and delegates that see top-level window messages first. Calls from
// the UI program are routed here; answers go back through KvReply. UI thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boundary/kv_engine_api.h"
#include "boundary/kv_app_api.h"

namespace kv::win32 {
class ComponentTable;
}

struct KvRegistrar {
  kv::win32::ComponentTable* table;
  std::string name;
};

// One pending answer. Freed by its answer. When the engine goes away first, the reply is
// detached: a late answer then frees it and goes nowhere.
struct KvReply {
  std::shared_ptr<bool> live;  // shared with the table; false once it is gone
  KvAppCallDone done;
  void* context;
};

namespace kv::win32 {

class ComponentTable {
 public:
  explicit ComponentTable(HWND* view) : view_(view) {}
  ~ComponentTable() { *live_ = false; }
  ComponentTable(const ComponentTable&) = delete;
  ComponentTable& operator=(const ComponentTable&) = delete;

  // The same registrar for the same name; null for an empty name.
  KvRegistrar* RegistrarFor(const char* name);
  bool SetChannelHandler(const char* channel, KvChannelHandler handler, void* user);
  int AddDelegate(KvTopLevelMessageDelegate delegate, void* user);
  std::optional<LRESULT> OfferMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  // Hands a call to the channel's handler; without one, answers at once with the
  // "no-handler" error naming the channel.
  void Call(const char* channel, const char* method, const uint8_t* args, size_t size, KvAppCallDone done,
            void* context);
  // From now on answers reach nobody (the program is about to end).
  void DetachReplies();

  HWND view() const { return *view_; }

 private:
  struct Handler {
    KvChannelHandler function;
    void* user;
  };
  struct Delegate {
    KvTopLevelMessageDelegate function;
    void* user;
  };

  HWND* view_;
  std::map<std::string, std::unique_ptr<KvRegistrar>, std::less<>> registrars_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::vector<Delegate> delegates_;
  int nextDelegateId_ = 1;
  std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

// The answers, for the exported KvReply* functions.
void AnswerSuccess(KvReply* reply, const uint8_t* value, size_t size);
void AnswerError(KvReply* reply, const char* code, const char* message);

}  // namespace kv::win32
