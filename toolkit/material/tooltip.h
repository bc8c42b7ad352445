#pragma once
// The plain tooltip's bubble: one short line on the inverse surface.
#include <string>

#include "toolkit/core/view.h"

namespace kv::ui {

class TooltipBubble : public StatelessView {
 public:
  explicit TooltipBubble(std::string text) : text(std::move(text)) {}
  std::string text;
  ViewPtr build(BuildContext& context) const override;
  bool Describe(const Node& node, SemanticsInfo& info) const override;
};

}  // namespace kv::ui
