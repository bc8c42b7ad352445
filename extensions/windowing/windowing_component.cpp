/*
 * Connects the windowing channel and the top-level window's messages to the code that changes the
 * window. Registration installs HandleCall for channel calls and OfferTopLevelMessage for window
 * messages. A call goes through Dispatch, which picks the method and, for those that act on the
 * window, decodes the arguments and finds the window first. Both paths share the object behind
 * Minimum(): waitUntilReady stores the smallest size there, and later WM_GETMINMAXINFO messages
 * read it.
 */
#include "extensions/windowing/windowing_component.h"

#include <cstring>

#include "contracts/windowing_contract.h"
#include "extensions/displays/displays_component.h"
#include "extensions/support/component_channel.h"
#include "extensions/windowing/window_arguments.h"
#include "extensions/windowing/window_preparation.h"

namespace kv::extensions {
namespace {

// One top-level window per process, so one minimum size per process.
MinimumSize& Minimum() {
  // Built on first use. It gets the same work area lookup that WaitUntilReady hands to
  // PrepareWindow, so a size and its minimum are fitted by the same measure.
  static MinimumSize minimum(KvDisplaysWorkAreaForWindow);
  return minimum;
}

int OfferTopLevelMessage(void*, HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  // WM_DPICHANGED also ends here with 0: its DPI may be noted, but the message stays unhandled and
  // *result unwritten.
  if (!Minimum().OfferMessage(window, message, wparam, lparam)) return 0;
  *result = 0;
  return 1;
}

// The window is ready as soon as the view has a top-level window: the host creates it
// (hidden) and the view inside it before the UI program runs, so there is nothing to
// wait for once the registrar's view exists.
HWND TopLevelWindow(KvRegistrar* registrar) {
  const HWND view = KvRegistrarViewWindow(registrar);
  return view == nullptr ? nullptr : GetAncestor(view, GA_ROOT);
}

void WaitUntilReady(HWND window, const Value& args, KvReply* reply) {
  const std::optional<WindowOptions> options = ReadWindowOptions(args);
  if (!options) {
    KvReplyError(reply, kErrorBadArguments, "waitUntilReady takes {width, height, centre, minWidth, minHeight, title}");
    return;
  }
  // Steps that PrepareWindow finished before the failing one are not undone.
  if (!PrepareWindow(window, *options, KvDisplaysWorkAreaForWindow, Minimum())) {
    KvReplyError(reply, contract::windowing::kErrorWindowFailed, "the window refused the options");
    return;
  }
  ReplyWithValue(reply, Value());
}

void Show(HWND window, const Value& args, KvReply* reply) {
  bool inactive = false;
  // Absent or null leaves the flag false, so a plain show activates the window.
  if (const Value* flag = args.Find(contract::windowing::kInactive); flag != nullptr && !flag->IsNull()) {
    if (flag->AsBool() == nullptr) {
      KvReplyError(reply, kErrorBadArguments, "show takes {inactive: bool}");
      return;
    }
    inactive = *flag->AsBool();
  }
  ShowTopLevelWindow(window, inactive);
  ReplyWithValue(reply, Value());
}

void Dispatch(KvRegistrar* registrar, const char* method, const std::uint8_t* args, std::size_t args_size,
              KvReply* reply) {
  const bool initialise = std::strcmp(method, contract::windowing::kInitialise) == 0;
  const bool wait = std::strcmp(method, contract::windowing::kWaitUntilReady) == 0;
  const bool show = std::strcmp(method, contract::windowing::kShow) == 0;
  const bool focus = std::strcmp(method, contract::windowing::kFocus) == 0;
  // Unknown methods are answered before the arguments are decoded, so malformed bytes do not hide
  // a missing method.
  if (!initialise && !wait && !show && !focus) {
    KvReplyNotImplemented(reply);
    return;
  }
  if (initialise) {  // nothing to set up beyond registration
    ReplyWithValue(reply, Value());
    return;
  }
  // From here on malformed bytes fail the call, even for focus, which reads no option from them.
  const std::optional<Value> decoded = DecodeArguments(args, args_size);
  if (!decoded) {
    KvReplyError(reply, kErrorBadArguments, "arguments are not a value");
    return;
  }
  const HWND window = TopLevelWindow(registrar);
  if (window == nullptr) {
    KvReplyError(reply, contract::windowing::kErrorNoWindow, "the engine's view has no top-level window");
    return;
  }
  if (wait) {
    WaitUntilReady(window, *decoded, reply);
  } else if (show) {
    Show(window, *decoded, reply);
  } else {
    FocusTopLevelWindow(window, KvRegistrarViewWindow(registrar));
    ReplyWithValue(reply, Value());
  }
}

void HandleCall(void* user, const char* method, const std::uint8_t* args, std::size_t args_size, KvReply* reply) {
  AnswerGuarded(reply, [&] { Dispatch(static_cast<KvRegistrar*>(user), method, args, args_size, reply); });
}

}  // namespace
}  // namespace kv::extensions

extern "C" int KvWindowingRegister(KvRegistrar* registrar) {
  using namespace kv::extensions;
  if (registrar == nullptr) return 0;
  // The last argument comes back to HandleCall as `user`, so the registrar must stay valid for as
  // long as calls can arrive.
  if (!KvRegistrarSetChannelHandler(registrar, kv::contract::windowing::kChannel, HandleCall, registrar)) return 0;
  // Delegate ids are positive; 0 means the engine refused it.
  return KvRegistrarAddTopLevelDelegate(registrar, OfferTopLevelMessage, nullptr) > 0 ? 1 : 0;
}
