#pragma once
// The UI program's link to the engine it runs in. The engine (or a headless driver, or a
// test) installs the binding before it runs the program's entry; the program reaches the
// window, the channels and the scheduler only through it.
#include "portable/core/channels.h"
#include "portable/core/scheduler.h"
#include "toolkit/core/ui_runtime.h"

namespace kv::ui {

class Binding {
 public:
  explicit Binding(UiRuntime& runtime) : runtime_(runtime) {}
  UiRuntime& runtime() const { return runtime_; }
  Channels& channels() const { return *runtime_.services().channels; }
  Scheduler& scheduler() const { return runtime_.scheduler(); }

 private:
  UiRuntime& runtime_;
};

// Installs (or, with null, removes) the binding the program will use.
void InstallBinding(Binding* binding);
// The installed binding; throws std::logic_error when the engine installed none. Must run
// before anything else of the toolkit is used.
Binding& EnsureInitialized();

// Shows `root` as the application: the runtime builds it on the next frame.
void RunApp(ViewPtr root);

}  // namespace kv::ui
