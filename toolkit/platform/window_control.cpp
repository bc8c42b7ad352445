#include "toolkit/platform/window_control.h"

#include "contracts/windowing_contract.h"
#include "toolkit/platform/platform_error.h"

namespace kv::ui {

Task<void> WindowControl::Initialise() {
  ValueOrThrow(co_await channels_.Call(contract::windowing::kChannel, contract::windowing::kInitialise));
}

Task<void> WindowControl::WaitUntilReady(WindowOptions options, std::function<Task<void>()> callback) {
  Value::Map args;
  args[contract::windowing::kWidth] = double(options.size.width);
  args[contract::windowing::kHeight] = double(options.size.height);
  args[contract::windowing::kCentre] = options.centre;
  args[contract::windowing::kMinWidth] = double(options.minimumSize.width);
  args[contract::windowing::kMinHeight] = double(options.minimumSize.height);
  args[contract::windowing::kTitle] = options.title;
  ValueOrThrow(co_await channels_.Call(contract::windowing::kChannel, contract::windowing::kWaitUntilReady, Value(std::move(args))));
  if (callback) Start(channels_.scheduler(), callback());
}

Task<void> WindowControl::Show(bool inactive) {
  // Built before the co_await: GCC 12 rejects a braced map inside the awaited expression.
  Value::Map args;
  args[contract::windowing::kInactive] = inactive;
  ValueOrThrow(co_await channels_.Call(contract::windowing::kChannel, contract::windowing::kShow, Value(std::move(args))));
}

Task<void> WindowControl::Focus() {
  ValueOrThrow(co_await channels_.Call(contract::windowing::kChannel, contract::windowing::kFocus));
}

}  // namespace kv::ui
