#pragma once
// Exclusive owner of the engine's view controller; releasing it shuts down and frees the
// engine and the view it holds.
#include <memory>

#include "boundary/kv_engine_api.h"

namespace kv::host {

struct ViewControllerRelease {
  void operator()(KvViewController* controller) const { KvDestroyViewController(controller); }
};
using UniqueViewController = std::unique_ptr<KvViewController, ViewControllerRelease>;

}  // namespace kv::host
