#pragma once
// The UI program's entry and its application shell.
#include "portable/core/task.h"
#include "toolkit/core/view.h"

namespace kestrov {

inline constexpr const char* kUiTitle = "Кестров VPN · Preview";

// Sizes, centres, titles and shows the window through the window-management component,
// then runs the application. Completes once the application has been started; fails with
// the component's error (before running anything) when the component fails or is missing.
kv::Task<void> main();

class KestrovPreviewApp : public kv::ui::StatelessView {
 public:
  kv::ui::ViewPtr build(kv::ui::BuildContext& context) const override;
};

}  // namespace kestrov
