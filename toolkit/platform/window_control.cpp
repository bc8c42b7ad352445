/*
 * Turns each window operation into one awaited call on the windowing channel. Every answer goes
 * through ValueOrThrow even where its value is dropped, because that is what raises a failure.
 */
#include "toolkit/platform/window_control.h"

#include "contracts/windowing_contract.h"
#include "toolkit/platform/platform_error.h"

namespace kv::ui {

using namespace contract::windowing;

Task<void> WindowControl::Initialise() {
  ValueOrThrow(co_await channels_.Call(kChannel, kInitialise));
}

Task<void> WindowControl::WaitUntilReady(WindowOptions options, std::function<Task<void>()> callback) {
  Value::Map args;
  args[kWidth] = double(options.size.width);
  args[kHeight] = double(options.size.height);
  args[kCentre] = options.centre;
  args[kMinWidth] = double(options.minimumSize.width);
  args[kMinHeight] = double(options.minimumSize.height);
  args[kTitle] = options.title;
  ValueOrThrow(co_await channels_.Call(kChannel, kWaitUntilReady, Value(std::move(args))));
  // Reached only after a successful answer, so a failed call never starts the callback. An empty
  // std::function is skipped, as calling it would throw. channels_ is read after the await, so
  // this object must outlive the task.
  if (callback) Start(channels_.scheduler(), callback());
}

Task<void> WindowControl::Show(bool inactive) {
  // Built before the co_await: GCC 12 rejects a braced map inside the awaited expression.
  Value::Map args;
  args[kInactive] = inactive;
  ValueOrThrow(co_await channels_.Call(kChannel, kShow, Value(std::move(args))));
}

Task<void> WindowControl::Focus() {
  ValueOrThrow(co_await channels_.Call(kChannel, kFocus));
}

}  // namespace kv::ui
