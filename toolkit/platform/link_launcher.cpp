#include "toolkit/platform/link_launcher.h"

#include "toolkit/platform/platform_error.h"

namespace kv::ui {

Task<bool> LaunchAddress(Channels& channels, std::string address, LaunchMode mode) {
  Value::Map args;
  args["url"] = std::move(address);
  args["mode"] = "externalApplication";
  Value answer = ValueOrThrow(co_await channels.Call(kLauncherChannel, "launch", Value(std::move(args))));
  const bool* launched = answer.AsBool();
  co_return launched && *launched;
}

}  // namespace kv::ui
