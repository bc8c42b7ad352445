/*
 * Keeps one process-wide pointer to the installed binding, not owned here, through which RunApp
 * hands its root view to the runtime.
 */
#include "toolkit/app/binding.h"

#include <stdexcept>

namespace kv::ui {

namespace {
Binding* installed = nullptr;
}

void InstallBinding(Binding* binding) { installed = binding; }

Binding& EnsureInitialized() {
  if (!installed) throw std::logic_error("the UI toolkit is not bound to an engine");
  return *installed;
}

void RunApp(ViewPtr root) { EnsureInitialized().runtime().SetRoot(std::move(root)); }

}  // namespace kv::ui
