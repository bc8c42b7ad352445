/*
 * Sends an address and a launch mode over the launcher channel as a map and reduces the answer to
 * a bool.
 */
#include "toolkit/platform/link_launcher.h"

#include "contracts/launcher_contract.h"
#include "toolkit/platform/platform_error.h"

namespace kv::ui {
namespace {

const char* ModeName(LaunchMode mode) {
  switch (mode) {
    case LaunchMode::ExternalApplication:
      return contract::launcher::kModeExternalApplication;
  }
  // Reached only by a value outside the enum.
  return contract::launcher::kModeExternalApplication;
}

}  // namespace

Task<bool> LaunchAddress(Channels& channels, std::string address, LaunchMode mode) {
  Value::Map args;
  args[contract::launcher::kUrl] = std::move(address);
  args[contract::launcher::kMode] = ModeName(mode);
  Value answer = ValueOrThrow(
      co_await channels.Call(contract::launcher::kChannel, contract::launcher::kLaunch, Value(std::move(args))));
  // A null pointer counts as not launched, the same as an answer of false.
  const bool* launched = answer.AsBool();
  co_return launched && *launched;
}

}  // namespace kv::ui
