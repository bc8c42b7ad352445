#include "toolkit/platform/window_control.h"

#include "toolkit/platform/platform_error.h"

namespace kv::ui {

Task<void> WindowControl::Initialise() {
  ValueOrThrow(co_await channels_.Call(kWindowingChannel, "initialise"));
}

Task<void> WindowControl::WaitUntilReady(WindowOptions options, std::function<Task<void>()> callback) {
  Value::Map args;
  args["width"] = double(options.size.width);
  args["height"] = double(options.size.height);
  args["centre"] = options.centre;
  args["minWidth"] = double(options.minimumSize.width);
  args["minHeight"] = double(options.minimumSize.height);
  args["title"] = options.title;
  ValueOrThrow(co_await channels_.Call(kWindowingChannel, "waitUntilReady", Value(std::move(args))));
  if (callback) Start(channels_.scheduler(), callback());
}

Task<void> WindowControl::Show(bool inactive) {
  // Built before the co_await: GCC 12 rejects a braced map inside the awaited expression.
  Value::Map args;
  args["inactive"] = inactive;
  ValueOrThrow(co_await channels_.Call(kWindowingChannel, "show", Value(std::move(args))));
}

Task<void> WindowControl::Focus() {
  ValueOrThrow(co_await channels_.Call(kWindowingChannel, "focus"));
}

}  // namespace kv::ui
