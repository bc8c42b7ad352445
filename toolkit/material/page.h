#pragma once
// A page: top bar, body, bottom bar, and the area where snack bars appear (above the
// bottom bar, over the body).
#include "toolkit/core/view.h"

namespace kv::ui {

ViewPtr MakePage(ViewPtr topBar, ViewPtr body, ViewPtr bottomBar);

// Shows the runtime's current snack bar; rebuilt whenever it changes.
class SnackBarSlot : public View {
 public:
  std::unique_ptr<Node> CreateNode() const override;
  Size Layout(Node& node, const Constraints& c) const override;
};

}  // namespace kv::ui
