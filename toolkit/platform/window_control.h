#pragma once
// The UI program's handle on its one top-level window, through the window-management
// component's channel. Each operation fails with a PlatformError when the component is
// missing or reports an error.
#include <functional>
#include <string>

#include "portable/core/channels.h"
#include "portable/core/task.h"
#include "portable/raster/geometry.h"

namespace kv::ui {

// What wait-until-ready applies, in this order: size, centring, minimum size, title.
// Sizes are logical pixels.
struct WindowOptions {
  Size size;
  bool centre = false;
  Size minimumSize;
  std::string title;
};

class WindowControl {
 public:
  explicit WindowControl(Channels& channels) : channels_(channels) {}

  Task<void> Initialise();
  // Completes once the window is ready, the options are applied and `callback` has been
  // started (not awaited: it goes on by itself).
  Task<void> WaitUntilReady(WindowOptions options, std::function<Task<void>()> callback);
  // Makes the window visible; activates it unless `inactive`.
  Task<void> Show(bool inactive = false);
  Task<void> Focus();

 private:
  Channels& channels_;
};

}  // namespace kv::ui
